#pragma once
// Pixel-array helpers of the puzzle picture cutter. Pixel rows count upward from the bottom.
#include <vector>

#include "engine/Log.h"

class TextureUtility {
 public:
  // The image turned by 90 degrees: the result is `height` wide and `width` high. Clockwise the
  // pixel at column x, row y goes to column y, row width - 1 - x; counter-clockwise to column
  // height - 1 - y, row x. A pixel array of the wrong size gives an empty one.
  template <class Pixel>
  static std::vector<Pixel> Rotate90(const std::vector<Pixel>& pixels, int width, int height, bool clockwise) {
    if (width < 0 || height < 0 || pixels.size() != size_t(width) * size_t(height)) {
      engine::Log::Error("Rotate90: {} pixels for a {} x {} image", pixels.size(), width, height);
      return {};
    }
    std::vector<Pixel> out(pixels.size());
    const int newWidth = height;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int col = clockwise ? y : height - 1 - y;
        const int row = clockwise ? width - 1 - x : x;
        out[size_t(row) * size_t(newWidth) + size_t(col)] = pixels[size_t(y) * size_t(width) + size_t(x)];
      }
    return out;
  }
};
