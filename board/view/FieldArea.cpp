#include "board/view/FieldArea.h"

#include "board/view/GameCamera.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

FieldArea* FieldArea::main() {
  if (FieldArea* area = _main.get(); area && !area->IsDestroyed()) return area;
  for (engine::GameObject* go : engine::World::Get().objects()) {
    if (!go || go->isTemplate() || go->IsDestroyed()) continue;
    if (auto* area = go->GetComponent<FieldArea>()) {
      _main = area;
      return area;
    }
  }
  return nullptr;
}

void FieldArea::Awake() {
  rect = GetComponent<engine::UIRect>();
  // The image only marks the area while the screen is laid out.
  if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(false);
}

void FieldArea::OnEnable() {
  _main = this;
  UpdateParameters();
  if (engine::UIRect* r = rect.get()) framed_ = r->GetScreenRect();
  if (GameCamera* cam = GameCamera::main.get()) cam->OnScreenResize();
}

void FieldArea::LateUpdate() {
  engine::UIRect* r = rect.get();
  if (!r || main() != this) return;
  const engine::Rect now = r->GetScreenRect();
  if (now.x == framed_.x && now.y == framed_.y && now.width == framed_.width && now.height == framed_.height) return;
  framed_ = now;
  UpdateParameters();
  if (GameCamera* cam = GameCamera::main.get()) cam->OnFieldAreaChanged();
}

void FieldArea::UpdateParameters() {
  engine::UIRect* r = rect.get();
  if (!r) return;
  position = r->anchoredPosition;
  size = r->size();
  engine::Vector2 pivot;
  engine::UIRect::LayoutRectOf(transform()->parent(), screen_size, pivot);
}
