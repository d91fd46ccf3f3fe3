/*
 * Polls the input once a frame and routes it by mode. Awake picks the three input functions, and
 * ControlRoutine calls them while a session plays, passing the touch to the rule or, in click
 * mode, to ClickControl, which finds the slot and tells the chooser. Screen points become world
 * points before SlotHit::Raycast looks them up. Awake has to run before any input is read, since
 * the functions are empty until then.
 */
#include "board/session/ControlAssistant.h"

#include <cmath>

#include "board/session/ISlotChooser.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/GameCamera.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "kit/content/Project.h"

namespace {
float SlotOffset() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  // Without a project instance the default of a temporary Project is read once and kept.
  static const float fallback = Project().slot_offset;
  return fallback;
}

// The edges belong to the box, so a point midway between two neighbours lies in both and the
// search order decides.
bool InsideBox(const Slot* slot, engine::Vector2 point, float half) {
  const engine::Vector3 centre = slot->transform()->position();
  return std::fabs(point.x - centre.x) <= half && std::fabs(point.y - centre.y) <= half;
}
}  // namespace

SlotHit SlotHit::Raycast(engine::Vector2 worldPoint) {
  SlotHit result;
  result.point = worldPoint;
  const float s = SlotOffset();
  // Written as a negation so that NaN is refused along with zero and negative sizes, before the
  // divisions below.
  if (!(s > 0)) return result;
  const float half = s * 0.5f;
  // The cell the point lies in, then its neighbours: a slot moved off its cell still answers.
  const int cx = int(std::floor(worldPoint.x / s));
  // Floor keeps negative points in their own cell: with an offset of 1, -0.3 gives -1, where a
  // bare cast would give 0.
  const int cy = int(std::floor(worldPoint.y / s));
  for (int dy = 0; dy <= 2; ++dy)
    for (int dx = 0; dx <= 2; ++dx) {
      // Centre first, then the ring around it.
      const int ox = dx == 0 ? 0 : (dx == 1 ? -1 : 1);
      // Steps 0, 1, 2 become 0, -1, 1: the point's own row is tried first, then the one below,
      // then the one above.
      const int oy = dy == 0 ? 0 : (dy == 1 ? -1 : 1);
      Slot* slot = Slot::HasSlot(cx + ox, cy + oy);
      // Only a slot of the played window answers: a deep level's rows outside it are not shown.
      if (!engine::IsPresent(slot) || !slot->isActiveSlot || !slot->gameObject()->activeInHierarchy()) continue;
      if (InsideBox(slot, worldPoint, half)) {
        result.slot = slot;
        return result;
      }
    }
  return result;
}

void ControlAssistant::Awake() {
  // The desktop has a mouse; the touch path stays for touch screens.
  isMobilePlatform = false;
  if (isMobilePlatform) {
    isBegan = [] {
      return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    };
    isPress = [] { return engine::Input::touchCount() > 0; };
    getPoint = [this] {
      return engine::Input::touchCount() > 0 ? ScreenToWorld(engine::Input::GetTouch(0).position) : engine::Vector2{};
    };
  } else {
    isBegan = [] { return engine::Input::GetMouseButtonDown(0); };
    isPress = [] { return engine::Input::GetMouseButton(0); };
    getPoint = [this] { return ScreenToWorld(engine::Input::mousePosition()); };
  }
}

engine::Camera* ControlAssistant::GetCamera() const {
  if (engine::Camera* cam = controlCamera.get()) return cam;
  if (engine::Camera* cam = GameCamera::camera.get()) return cam;
  return engine::Camera::main();
}

engine::Vector2 ControlAssistant::ScreenToWorld(engine::Vector2 screen) const {
  engine::Camera* cam = GetCamera();
  if (!cam) return screen;
  return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
}

engine::Vector2 ControlAssistant::WorldToScreen(engine::Vector2 world) const {
  engine::Camera* cam = GetCamera();
  if (!cam) return world;
  return cam->WorldToScreenPoint({world.x, world.y, 0});
}

bool ControlAssistant::IsOverUI() { return engine::EventSystem::IsPointerOverUI(); }

bool ControlAssistant::IsControl() {
  return engine::Time::timeScale != 0 && SessionInfo::current && SessionInfo::current->isPlaying;
}

void ControlAssistant::StartControl(LevelRule* rule) {
  StopCoroutine("ControlRoutine");
  StartCoroutine(ControlRoutine(rule), "ControlRoutine");
}

engine::Routine ControlAssistant::ControlRoutine(LevelRule* rule) {
  // The routine lives across many frames, so the rule is checked anew each time; if it goes,
  // regular input is dropped while click mode carries on.
  engine::Ref<LevelRule> target = rule;
  for (;;) {
    // A missing session ends the routine for good, whereas a pause only skips frames; a later
    // session needs StartControl again.
    if (!SessionInfo::current) co_return;
    if (IsControl()) {
      if (GetMode() == ControlMode::Click) {
        ClickControl();
      } else if (LevelRule* r = target.get()) {
        const bool began = isBegan();
        const bool press = isPress();
        // The UI is hit-tested only for a press: it costs a walk of every canvas.
        const bool overUI = (began || press) && IsOverUI();
        const engine::Vector2 point = isPress() ? getPoint() : engine::Vector2{};
        r->Control(began, press, overUI, point);
      }
    }
    co_await engine::NextFrame();
  }
}

void ControlAssistant::ClickControl() {
  if (!isBegan() || IsOverUI()) return;
  // A miss is stored too, so the slot of an earlier touch does not linger.
  hit = SlotHit::Raycast(getPoint());
  if (!hit) return;
  onTouchScreen();
  if (chooser) chooser->OnSlotChosen(hit.slot.get());
}

Slot* ControlAssistant::GetSlotFromTouch() {
  // Without a touch getPoint would return a default point, and a slot lying there could be hit.
  if (isMobilePlatform && engine::Input::touchCount() == 0) return nullptr;
  hit = SlotHit::Raycast(getPoint());
  if (!hit) return nullptr;
  onTouchScreen();
  return hit.slot.get();
}
