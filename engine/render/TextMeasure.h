#pragma once
// How wide and how tall text is, for layout questions asked outside drawing (a label's preferred
// height). The window's backend installs its fonts' measures; without a window an estimate from
// the character classes stands in (wide for Chinese, Japanese and Korean, narrow otherwise), so
// headless runs lay text out the same way every time.
#include "engine/render/TextLayout.h"

namespace engine {

class TextMeasure {
 public:
  static const TextLayout::WidthFn& Width();
  static const TextLayout::MetricsFn& Metrics();
  // Installed by a backend with real fonts; empty functions bring the estimate back.
  static void Install(TextLayout::WidthFn width, TextLayout::MetricsFn metrics);

  // Number of characters (code points) of UTF-8 text.
  static int CodePoints(const std::string& text);
};

}  // namespace engine
