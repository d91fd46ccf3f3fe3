#pragma once
// Lays styled text out in lines: breaks at line feeds, wraps at the box width (between words,
// and between any two Chinese or Japanese characters), and places the lines by the alignment.
// The fonts are behind two measuring functions, so the layout works without a window.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

struct FontMetrics {
  float ascent = 0;    // above the baseline
  float lineSkip = 0;  // from one baseline to the next
};

class TextLayout {
 public:
  using WidthFn = std::function<float(const std::string& text, float size, bool bold)>;
  using MetricsFn = std::function<FontMetrics(float size, bool bold)>;

  struct Piece {
    std::string text;
    size_t run = 0;  // index into the draw's runs
    float x = 0;     // left edge, screen pixels
    float top = 0;   // top edge, screen pixels (y up)
    float width = 0;
  };
  struct Result {
    std::vector<Piece> pieces;
    int lines = 0;
    float width = 0, height = 0;  // of the whole block
  };

  static Result Layout(const TextDraw& draw, const WidthFn& width, const MetricsFn& metrics);
};

}  // namespace engine
