#pragma once
// Anchors that follow the screen's shape: the element's anchors (and anchored position) blend
// from their values on a 9:16 screen to those on a tall 9:19.5 one as the screen's width over
// height goes from one to the other (held at either end beyond them).
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class UIRect;

class AspectAnchors : public Component {
 public:
  static constexpr float kWideAspect = 9.f / 16.f;
  static constexpr float kTallAspect = 9.f / 19.5f;

  Vector2 anchorMinWide{0.5f, 0.5f}, anchorMaxWide{0.5f, 0.5f}, positionWide{};
  Vector2 anchorMinTall{0.5f, 0.5f}, anchorMaxTall{0.5f, 0.5f}, positionTall{};

  // 0 on a 9:16 screen (or wider), 1 on a 9:19.5 one (or taller).
  static float Tallness(float aspect);
  // Sets the rectangle's anchors and position for the screen's current shape.
  void Apply(UIRect& rect) const;

  static auto Fields() {
    return std::tuple{
        Field("anchorMinWide", &AspectAnchors::anchorMinWide), Field("anchorMaxWide", &AspectAnchors::anchorMaxWide),
        Field("positionWide", &AspectAnchors::positionWide),   Field("anchorMinTall", &AspectAnchors::anchorMinTall),
        Field("anchorMaxTall", &AspectAnchors::anchorMaxTall), Field("positionTall", &AspectAnchors::positionTall)};
  }
};

}  // namespace engine
