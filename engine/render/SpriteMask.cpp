/*
 * Registers each mask from construction to destruction and turns the first usable one for a layer
 * into a screen rectangle.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

namespace {
std::vector<SpriteMask*>& List() {
  static std::vector<SpriteMask*> masks;
  return masks;
}
}  // namespace

SpriteMask::SpriteMask() { List().push_back(this); }

SpriteMask::~SpriteMask() { std::erase(List(), this); }

const std::vector<SpriteMask*>& SpriteMask::All() { return List(); }

std::optional<Rect> SpriteMask::ClipFor(const std::string& layer, const Camera& camera) {
  // Construction order decides: later masks on the same layer are not merged in.
  for (const SpriteMask* m : List()) {
    if (m->IsDestroyed() || !m->isActiveAndEnabled() || m->size.x <= 0 || m->size.y <= 0) continue;
    if (std::find(m->layers.begin(), m->layers.end(), layer) == m->layers.end()) continue;
    const Vector3 c = m->transform()->position();
    // Centre 2 and width 4 give corners 0 and 4; rotation and scale are not read. Min and abs keep
    // the size non-negative if projection swaps the corners.
    const Vector3 a = camera.WorldToScreenPoint({c.x - m->size.x / 2, c.y - m->size.y / 2, c.z});
    const Vector3 b = camera.WorldToScreenPoint({c.x + m->size.x / 2, c.y + m->size.y / 2, c.z});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  return std::nullopt;
}

}  // namespace engine
