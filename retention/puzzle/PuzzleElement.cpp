/*
 * Builds a piece's alpha mask and lays it over a block of picture pixels. The constructor sizes
 * the mask from the tab sides, fills the square with 1 and lets FillKnob add or cut a knob per
 * side; ApplyMask later scales that mask to the picture's size.
 */
#include "retention/puzzle/PuzzleElement.h"

PuzzleElement::PuzzleElement(int top_, int left_, int bottom_, int right_, int baseSize, int knobWidth, int knobHeight,
                             const std::vector<engine::Pixel32>& knobPixels,
                             const std::vector<engine::Pixel32>& turnedPixels)
    : top(top_), left(left_), bottom(bottom_), right(right_) {
  const int B = baseSize, W = knobWidth, H = knobHeight;
  maskWidth = maskHeight = B;
  // Only tabs widen the mask: with B = 100, H = 30 and tabs on top and right it is 130 x 130.
  if (top > 0) maskHeight += H, pixelOffset.y = float(H);
  if (bottom > 0) maskHeight += H, pixelOffset.height = float(H);
  if (left > 0) maskWidth += H, pixelOffset.x = float(H);
  if (right > 0) maskWidth += H, pixelOffset.width = float(H);
  if (B < 1) {
    maskWidth = maskHeight = 0;
    return;
  }
  mask.assign(size_t(maskWidth) * size_t(maskHeight), 0.f);
  const int leftM = int(pixelOffset.x), bottomM = int(pixelOffset.height);
  for (int row = bottomM; row < bottomM + B; ++row)
    for (int col = leftM; col < leftM + B; ++col) mask[size_t(row) * size_t(maskWidth) + size_t(col)] = 1.f;
  const int c = (B - W) / 2;
  // maskHeight - H is the first row above the square for a tab, but the start of the top H rows
  // inside it for a blank, so one call serves both.
  if (top != 0) FillKnob(leftM + c, maskHeight - H, W, H, knobPixels, top > 0, top < 0);
  if (bottom != 0) FillKnob(leftM + c, 0, W, H, knobPixels, bottom > 0, bottom > 0);
  if (left != 0) FillKnob(0, bottomM + c, H, W, turnedPixels, left > 0, left < 0);
  if (right != 0) FillKnob(maskWidth - H, bottomM + c, H, W, turnedPixels, right > 0, right > 0);
}

void PuzzleElement::FillKnob(int firstCol, int firstRow, int cols, int rows, const std::vector<engine::Pixel32>& pixels,
                             bool tab, bool reversed) {
  const size_t count = pixels.size();
  if (count != size_t(cols) * size_t(rows)) return;
  size_t k = 0;
  for (int row = firstRow; row < firstRow + rows; ++row)
    for (int col = firstCol; col < firstCol + cols; ++col, ++k) {
      // A knob wider than the square would reach past the mask: those cells are left out.
      if (row < 0 || row >= maskHeight || col < 0 || col >= maskWidth) continue;
      const float alpha = pixels[reversed ? count - 1 - k : k].a / 255.f;
      float& cell = mask[size_t(row) * size_t(maskWidth) + size_t(col)];
      // Tab and blank add up to 1 along an edge: alpha 51 gives 0.2 on the tab and leaves 0.8 of
      // the blank. Multiplying keeps what another side's blank has already cut.
      cell = tab ? alpha : cell * (1.f - alpha);
    }
}

void PuzzleElement::ApplyMask(std::vector<engine::Pixel32> pixels, engine::Picture& picture) const {
  const int w = picture.width(), h = picture.height();
  if (pixels.size() != size_t(w) * size_t(h) || mask.empty()) return;
  for (int py = 0; py < h; ++py) {
    // Rounds down, so the row stays below maskHeight: a mask of 130 over 65 rows maps row 10 to
    // 20.
    const int mrow = int((long long)maskHeight * py / h);
    for (int px = 0; px < w; ++px) {
      const int mcol = int((long long)maskWidth * px / w);
      engine::Pixel32& p = pixels[size_t(py) * size_t(w) + size_t(px)];
      p.a = std::uint8_t(float(p.a) * MaskAt(mcol, mrow) + 0.5f);
    }
  }
  picture.SetPixels(std::move(pixels));
}
