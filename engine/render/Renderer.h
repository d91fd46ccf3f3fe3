#pragma once
// Base of the components that draw in the world (sprites, text, meshes). Every renderer sorts by
// its sorting layer, then its sorting order, then by when it was made.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class Camera;
class RenderBackend;

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  uint64_t creationIndex() const { return creation_; }
  // Submits this renderer's drawing as seen through the camera.
  virtual void Draw(RenderBackend& backend, const Camera& camera) const = 0;

  // Every renderer that exists, live or not, in no particular order.
  static const std::vector<Renderer*>& All();

  static auto Fields() {
    return std::tuple{Field("sortingLayerName", &Renderer::sortingLayerName), Field("sortingOrder", &Renderer::sortingOrder)};
  }

 private:
  uint64_t creation_;
  size_t slot_;
};

}  // namespace engine
