#pragma once
// The orthographic camera that shows the world. Its transform gives the centre of the view;
// `orthographicSize` is half the visible height in world units. Screen points are pixels with
// the origin at the bottom left of the screen.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class Camera : public Component {
 public:
  ~Camera() override;

  float orthographicSize = 5;
  Color backgroundColor{0.09f, 0.1f, 0.16f, 1};
  // Added to the position while drawing and converting points (camera shake).
  Vector2 shakeOffset{};

  // The camera the game is seen through: the first enabled one tagged "MainCamera", else the
  // first enabled one; none when there is no camera.
  static Camera* main();

  float aspect() const;
  float pixelsPerUnit() const;   // screen pixels per world unit
  Vector3 viewPosition() const;  // the centre of the view, shake included
  // The z of the result: the camera's z plus the point's z (its distance from the camera).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The z of the result: the point's distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;

  static auto Fields() {
    return std::tuple{Field("orthographicSize", &Camera::orthographicSize),
                      Field("backgroundColor", &Camera::backgroundColor)};
  }
};

}  // namespace engine
