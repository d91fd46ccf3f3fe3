#pragma once
// A picture in the world, centred on its object and `size` world units large (times the
// object's scale). A negative scale mirrors it like the flip switches do.
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;
  Color color;
  Vector2 size{1, 1};
  bool flipX = false;
  bool flipY = false;

  void Draw(RenderBackend& backend, const Camera& camera) const override;

  static auto Fields() {
    return std::tuple_cat(Renderer::Fields(),
                          std::tuple{Field("sprite", &SpriteRenderer::sprite), Field("color", &SpriteRenderer::color),
                                     Field("size", &SpriteRenderer::size), Field("flipX", &SpriteRenderer::flipX),
                                     Field("flipY", &SpriteRenderer::flipY)});
  }
};

}  // namespace engine
