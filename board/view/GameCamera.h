#pragma once
// The board's orthographic camera: sized so that the board fits the screen, slid in at the start
// of a level and out at its end, and shaken by explosions.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "kit/values/area.h"

class GameCamera : public engine::Component {
 public:
  // The speed of the slide that follows a moved window, as the session asks for it.
  static constexpr float kWindowSpeed = 3;

  // The instance and its camera, set at creation.
  static inline engine::Ref<GameCamera> main;
  static inline engine::Ref<engine::Camera> camera;

  // A slide (show or hide) is running.
  bool animate = false;
  // x: half the visible width, y: the orthographic size, from the last GetTargetSize.
  engine::Vector2 camSize;
  // The target of the last show slide.
  engine::Vector2 camPos;
  engine::Vector3 targetPosition;
  float targetSize = 0;
  // Shake settings.
  float TraumaExponent = 1;
  engine::Vector3 MaximumAngularShake{5, 5, 5};
  engine::Vector3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};
  float _trauma = 0;
  bool _isShaking = false;
  // -1 while the camera is hidden (no field area placed it yet), 1 once placed.
  float depth = 0;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("TraumaExponent", &GameCamera::TraumaExponent),
                      Field("MaximumAngularShake", &GameCamera::MaximumAngularShake),
                      Field("MaximumTranslationShake", &GameCamera::MaximumTranslationShake)};
  }

  void Awake() override;
  // Follows the played window when it moves (a deep level's window) while the board is shown.
  void LateUpdate() override;

  // The orthographic size that fits the board; stores camSize.
  float GetTargetSize();
  // Places the camera for the current level, one view-width right of the board.
  void OnScreenResize();
  // Slides the board into view; a running slide does not hold it back.
  void ShowField(float speed);
  // Slides the board out of view (10 units up); waits for a running slide first.
  engine::Routine HideFieldRoutine();
  // The camera at (half the active width, y, -10) with the given orthographic size.
  void SetPosition(float y, float size);
  // Adds trauma (half as much while a shake runs).
  void Shake(float stress);
  // Where the camera looks at the played window with the given orthographic size: the window's
  // centre on the centre of the field area.
  engine::Vector3 FramedPosition(float size) const;
  // The field area moved or changed its size: a board in view is framed again at once.
  void OnFieldAreaChanged();

  // Two-dimensional Perlin noise in 0..1.
  static float PerlinNoise(float x, float y);

 private:
  engine::Routine ShowRoutine(float speed);
  engine::Routine ShakeRoutine();
  engine::RoutineHandle showRoutine;
  // The last show slide has brought the board into view and nothing has moved it away since.
  bool inView_ = false;
  // The played window the last show slide went to, and that slide's speed.
  ::area framedArea_;
  float showSpeed_ = 0;
};
