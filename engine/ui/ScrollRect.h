#pragma once
// A scrolling viewport over one content rectangle (anchored to the top of the viewport, pivot at
// its top): dragging the pointer moves the content up and down, and the vertical position tells
// where it stands, 1 at the top and 0 at the bottom (kept as a fraction, so content that grows
// or shrinks stays at the same fraction). The content is as high as its layout group arranges,
// else as its own height.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerDrag.h"
#include "engine/ui/UIRect.h"

namespace engine {

class ScrollRect : public Component {
 public:
  Ref<UIRect> content;

  static auto Fields() { return std::tuple{Field("content", &ScrollRect::content)}; }

  float verticalNormalizedPosition() const { return position_; }
  // Clamped to 0..1; the content moves at once.
  void SetVerticalNormalizedPosition(float position);
  float ContentHeight() const;
  float ViewportHeight() const;
  // How far the content can move.
  float ScrollableHeight() const;

  void Update() override;

 private:
  void Apply();
  float position_ = 1;
  PointerDrag drag_;
};

}  // namespace engine
