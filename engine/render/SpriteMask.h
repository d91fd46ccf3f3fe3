#pragma once
// A rectangle of the world outside which the renderers of its sorting layers are not drawn: the
// board's frame, so that pieces entering from above show only once they are inside it. The
// rectangle is `size` world units, centred on the object; a mask of zero size cuts nothing.
// Every enabled mask applies to its layers (two masks of one layer: the first made wins).
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Camera;

class SpriteMask : public Component {
 public:
  Vector2 size{0, 0};
  std::vector<std::string> layers;

  SpriteMask();
  ~SpriteMask() override;

  static auto Fields() { return std::tuple{Field("size", &SpriteMask::size), Field("layers", &SpriteMask::layers)}; }

  // The screen rectangle that cuts renderers of `layer` as `camera` sees them; none when no
  // enabled mask names the layer.
  static std::optional<Rect> ClipFor(const std::string& layer, const Camera& camera);
  // Every mask that exists, enabled or not, in the order made.
  static const std::vector<SpriteMask*>& All();
};

}  // namespace engine
