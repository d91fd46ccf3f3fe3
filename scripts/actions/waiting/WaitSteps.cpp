/*
 * Gives the waiting steps their shared access to the UIFocus block, to a target's world point and
 * to the end of a focus; without a main UIFocus the block calls do nothing and the wait ends at
 * once.
 */
#include "scripts/actions/waiting/WaitSteps.h"

#include "board/view/GameCamera.h"
#include "board/view/UIFocus.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"

namespace wait_steps {

void TransparentBlock(bool up) {
  if (UIFocus::HasMain()) UIFocus::ActivePanel(UIFocus::main()->transparentCanvasBlock.get(), up);
}

engine::Vector3 WorldPointOf(engine::GameObject* target) {
  if (!engine::IsPresent(target)) return {};
  const engine::Vector3 at = target->transform()->position();
  engine::Camera* camera = GameCamera::camera.get();
  // Without a camera or a UIRect the position is returned as it is, z included; only a converted
  // point is flattened to z 0.
  if (!camera || !target->GetComponent<engine::UIRect>()) return at;
  // A UI element's world position is its point on the screen.
  engine::Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
  world.z = 0;
  return world;
}

engine::Routine WhileFocusing() {
  engine::Ref<UIFocus> focus = UIFocus::HasMain() ? UIFocus::main() : nullptr;
  while (focus && focus->IsFocusing) co_await engine::NextFrame();
}

}  // namespace wait_steps
