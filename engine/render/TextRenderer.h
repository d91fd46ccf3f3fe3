#pragma once
// Text in the world. `size` is the height of a line in world units (times the object's scale);
// the text is placed by its alignment around the object's position.
#include <string>

#include "engine/render/RenderFields.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  std::string text;
  float size = 0.5f;
  Color color;
  TextAlignment alignment = TextAlignment::MiddleCenter;

  void Draw(RenderBackend& backend, const Camera& camera) const override;

  static auto Fields() {
    return std::tuple_cat(
        Renderer::Fields(),
        std::tuple{Field("text", &TextRenderer::text), Field("size", &TextRenderer::size),
                   Field("color", &TextRenderer::color), Field("alignment", &TextRenderer::alignment)});
  }
};

}  // namespace engine
