#pragma once
// Draws a procedural mesh built by code, optionally textured with a sprite and tinted by `color`.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;  // set by code; a clone starts without one
  std::string sprite;          // texture; empty draws the vertex colours alone
  Color color;

  void Draw(RenderBackend& backend, const Camera& camera) const override;

  static auto Fields() {
    return std::tuple_cat(Renderer::Fields(),
                          std::tuple{Field("sprite", &MeshRenderer::sprite), Field("color", &MeshRenderer::color)});
  }

 private:
  mutable bool warned_ = false;
};

}  // namespace engine
