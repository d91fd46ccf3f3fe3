#pragma once
// One puzzle piece: its four sides (0 straight, 1 a tab sticking out, -1 a blank cut in), the
// alpha mask of its outline and its cut picture. The mask is the piece's B x B square, widened by
// the knob picture's height H on every tab side; a tab draws the knob outside the square, a blank
// cuts the same knob, turned by half a turn, out of it, so the pieces on either side of an edge
// fit. Mask rows count upward from the bottom.
#include <vector>

#include "engine/Math.h"
#include "engine/pixels/Picture.h"

class PuzzleElement {
 public:
  int top = 0, left = 0, bottom = 0, right = 0;
  engine::Picture texture;
  // The upper-left corner of the piece's square within `texture`, as fractions (y upward).
  engine::Vector2 pivot;
  // Margins in knob-picture pixels: x left, y top, width right, height bottom (H on a tab side).
  engine::Rect pixelOffset;
  std::vector<float> mask;
  int maskWidth = 0, maskHeight = 0;

  PuzzleElement() = default;
  // `knobPixels` is the knob picture (`knobWidth` x `knobHeight`, pointing up); `turnedPixels` the
  // same turned a quarter counter-clockwise (pointing left). `baseSize` is B.
  PuzzleElement(int top, int left, int bottom, int right, int baseSize, int knobWidth, int knobHeight,
                const std::vector<engine::Pixel32>& knobPixels, const std::vector<engine::Pixel32>& turnedPixels);

  float MaskAt(int col, int row) const { return mask[size_t(row) * size_t(maskWidth) + size_t(col)]; }

  // Multiplies the alpha of `pixels` (the block under `picture`, its size) by the mask, sampled by
  // nearest value, and writes them into `picture`.
  void ApplyMask(std::vector<engine::Pixel32> pixels, engine::Picture& picture) const;

 private:
  void FillKnob(int firstCol, int firstRow, int cols, int rows, const std::vector<engine::Pixel32>& pixels, bool tab,
                bool reversed);
};
