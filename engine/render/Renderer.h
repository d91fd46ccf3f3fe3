#pragma once
// Base of the components that draw in the world (sprites, text, meshes). Every renderer sorts by
// its sorting layer, then its sorting order, then by when it was made.
#include <cstdint>
#include <map>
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

  // Named float properties of the renderer's material ("_Hue", "_Saturation", "_Value" recolour
  // a sprite); a property never set reads as `fallback`.
  void SetMaterialFloat(const std::string& name, float value) { materialFloats_[name] = value; }
  float MaterialFloat(const std::string& name, float fallback) const {
    auto it = materialFloats_.find(name);
    return it == materialFloats_.end() ? fallback : it->second;
  }

  uint64_t creationIndex() const { return creation_; }
  // Submits this renderer's drawing as seen through the camera.
  virtual void Draw(RenderBackend& backend, const Camera& camera) const = 0;

  // Every renderer that exists, live or not, in no particular order.
  static const std::vector<Renderer*>& All();

  static auto Fields() {
    return std::tuple{Field("sortingLayerName", &Renderer::sortingLayerName),
                      Field("sortingOrder", &Renderer::sortingOrder)};
  }

 private:
  std::map<std::string, float> materialFloats_;
  uint64_t creation_;
  size_t slot_;
};

}  // namespace engine
