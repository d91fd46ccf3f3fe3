#pragma once
// The layout rectangle of the level screen in which the board is shown. Enabling it places the
// camera for the current level.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIRect.h"

class FieldArea : public engine::Component {
 public:
  // The scene's field area: found in the scene on first use when none is set.
  static FieldArea* main();
  static void SetMain(FieldArea* area) { _main = area; }

  engine::Ref<engine::UIRect> rect;
  // The rectangle's anchored position and size and its parent's size, from UpdateParameters.
  static inline engine::Vector2 position;
  static inline engine::Vector2 size;
  static inline engine::Vector2 screen_size;

  void Awake() override;
  void OnEnable() override;
  // Frames the board again when the area's place on the screen has changed.
  void LateUpdate() override;
  void UpdateParameters();

 private:
  static inline engine::Ref<FieldArea> _main;
  // The screen rectangle the camera was last framed for.
  engine::Rect framed_;
};
