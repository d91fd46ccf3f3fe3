#pragma once
// Reads the touch (the mouse on the desktop) and, once per frame while a level is played, hands it
// to the level rule; in its click mode it reports the touched slot to a booster instead.
//
// Touches become world points through the control camera; a world point finds its slot by a
// point test against the slots' touch boxes (squares of the slot offset around each slot),
// which stands in for a 2D ray cast.
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "kit/content/AssistantBase.h"
#include "kit/values/EnumText.h"

class Slot;
class LevelRule;
class ISlotChooser;

enum class ControlMode : int { Regular = 0, Click = 1 };

template <>
struct engine::EnumNames<ControlMode> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, ControlMode> names[] = {{"Regular", ControlMode::Regular},
                                                                       {"Click", ControlMode::Click}};
};

// The result of a point test against the slots: the slot hit, or none.
struct SlotHit {
  engine::Ref<Slot> slot;
  engine::Vector2 point;
  explicit operator bool() const { return slot.IsPresent(); }

  // The active slot object whose touch box holds the world point; none when there is none.
  static SlotHit Raycast(engine::Vector2 worldPoint);
};

class ControlAssistant : public AssistantBase<ControlAssistant> {
 public:
  // The result of the last touch test.
  SlotHit hit;
  // The camera through which screen points become world points; none: the game camera, else the
  // main camera.
  engine::Ref<engine::Camera> controlCamera;
  bool isMobilePlatform = false;
  // The input source chosen at creation.
  std::function<bool()> isBegan;
  std::function<bool()> isPress;
  std::function<engine::Vector2()> getPoint;
  ControlMode currentMode = ControlMode::Regular;
  // What the click mode hands the slot tapped (none: the tap goes nowhere), and what hears of
  // every slot touched (nothing at creation).
  ISlotChooser* chooser = nullptr;
  std::function<void()> onTouchScreen = [] {};

  static auto Fields() { return std::tuple{engine::Field("controlCamera", &ControlAssistant::controlCamera)}; }

  void Awake() override;

  void ChangeMode(ControlMode mode) { currentMode = mode; }
  ControlMode GetMode() const { return currentMode; }

  // The per-frame input routine of a level; ends once no session exists.
  engine::Routine ControlRoutine(LevelRule* rule);
  // Starts the input routine for a rule (replacing a running one).
  void StartControl(LevelRule* rule);

  // The pointer lies over a UI element.
  static bool IsOverUI();
  // Input is taken: the time scale is not 0 and a session is playing.
  static bool IsControl();
  // Click mode: a touch that began off the UI and hit a slot goes to onTouchScreen and the chooser.
  void ClickControl();
  // The slot under the touch (none on a mobile platform without a touch), calling onTouchScreen
  // when one is hit.
  Slot* GetSlotFromTouch();

  // A screen point (pixels, origin bottom left) as a world point through the control camera.
  engine::Vector2 ScreenToWorld(engine::Vector2 screen) const;
  // The screen point of a world point through the control camera.
  engine::Vector2 WorldToScreen(engine::Vector2 world) const;
  engine::Camera* GetCamera() const;
};
