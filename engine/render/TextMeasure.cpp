/*
 * Keeps the two measuring functions in static slots that start with the estimates; Install
 * replaces their contents, and a reference obtained earlier from Width or Metrics then sees the
 * new function.
 */
#include "engine/render/TextMeasure.h"

namespace engine {
namespace {

// Sums a share of the font size per character: "Ab" at size 10 gives 5.5 + 5.5 = 11, or 11.55 in
// bold.
float EstimateWidth(const std::string& text, float size, bool bold) {
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    // A sequence cut off by the end of the text is decoded from the bytes present; the step by n
    // then ends the loop.
    for (int k = 1; k < n && i + size_t(k) < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
    i += size_t(n);
    w += size * (c >= 0x2E80 ? 1.f : c == ' ' ? 0.3f : 0.55f);
  }
  return bold ? w * 1.05f : w;
}

FontMetrics EstimateMetrics(float size, bool) { return {size * 1.16f, size * 1.45f}; }

TextLayout::WidthFn& WidthSlot() {
  static TextLayout::WidthFn f = EstimateWidth;
  return f;
}
TextLayout::MetricsFn& MetricsSlot() {
  static TextLayout::MetricsFn f = EstimateMetrics;
  return f;
}

}  // namespace

const TextLayout::WidthFn& TextMeasure::Width() { return WidthSlot(); }
const TextLayout::MetricsFn& TextMeasure::Metrics() { return MetricsSlot(); }

void TextMeasure::Install(TextLayout::WidthFn width, TextLayout::MetricsFn metrics) {
  WidthSlot() = width ? std::move(width) : TextLayout::WidthFn(EstimateWidth);
  MetricsSlot() = metrics ? std::move(metrics) : TextLayout::MetricsFn(EstimateMetrics);
}

int TextMeasure::CodePoints(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace engine
