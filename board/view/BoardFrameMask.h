#pragma once
// Keeps the board's pieces inside the board's frame: each frame it lays two masks over the
// played window of the current session (the whole field, or the window of a deep level as its
// edges glide): a tight one for the pieces, so that chips entering from above show only once
// they are in, and one a little wider for the board's own pictures (its fill and frame, its
// tiles), so that the frame's border stays while rows outside the window do not show; at a deep
// level's edge with more rows beyond it the board's pictures stop at the edge.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteMask.h"

class BoardFrameMask : public engine::Component {
 public:
  // Of a slot size: how far the board's pictures show past the played window.
  static constexpr float kBorder = 0.25f;

  engine::Ref<engine::SpriteMask> pieces;
  engine::Ref<engine::SpriteMask> board;

  // Makes the mask object with its two masks.
  static BoardFrameMask* Create();
  void LateUpdate() override;
};
