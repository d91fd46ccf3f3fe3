/*
 * Keeps the list of enabled cameras that main() chooses from, and converts points between screen
 * pixels and world units. OnDisable and the destructor both take a camera off the list, so no
 * pointer to a destroyed one stays. Both conversions use viewPosition and pixelsPerUnit, which
 * makes them inverses of each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;  // in the order they were enabled
  return cameras;
}
void Forget(Camera* c) { std::erase(Enabled(), c); }
}  // namespace

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
  // Keeps a camera from being listed twice; enabling it again moves it to the end.
  Forget(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->tag == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const { return Screen::aspect(); }

float Camera::pixelsPerUnit() const {
  // A screen 1080 high with size 5 gives 108 pixels per unit; a size of 0 or less gives 1.
  return orthographicSize > 0 ? float(Screen::height) / (2 * orthographicSize) : 1.f;
}

Vector3 Camera::viewPosition() const {
  Vector3 p = transform()->position();
  return {p.x + shakeOffset.x, p.y + shakeOffset.y, p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector3 c = viewPosition();
  float ppu = pixelsPerUnit();
  return {c.x + (s.x - float(Screen::width) / 2) / ppu, c.y + (s.y - float(Screen::height) / 2) / ppu, c.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 c = viewPosition();
  float ppu = pixelsPerUnit();
  return {(w.x - c.x) * ppu + float(Screen::width) / 2, (w.y - c.y) * ppu + float(Screen::height) / 2, w.z - c.z};
}

}  // namespace engine
