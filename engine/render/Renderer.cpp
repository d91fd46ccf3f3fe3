#include "engine/render/Renderer.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
uint64_t nextCreation = 0;
}  // namespace

// Renderers register themselves as they are made and leave as they go, so drawing never
// has to walk the whole object tree.
Renderer::Renderer() : creation_(nextCreation++), slot_(Registry().size()) { Registry().push_back(this); }

Renderer::~Renderer() {
  auto& all = Registry();
  if (slot_ < all.size() && all[slot_] == this) {
    all[slot_] = all.back();
    all[slot_]->slot_ = slot_;
    all.pop_back();
  }
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace engine
