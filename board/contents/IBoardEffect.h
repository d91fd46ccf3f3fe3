#pragma once
// A board visual effect as the board contents use it: the destroying effect of a content is
// repainted in the content's colour and played. The effects of the rule layer implement it.
#include "board/contents/ItemColor.h"

class IBoardEffect {
 public:
  virtual ~IBoardEffect() = default;
  // Starts the effect once.
  virtual void Play() = 0;
  // Tints the effect in a colour.
  virtual void Repaint(ItemColor color) = 0;
};
