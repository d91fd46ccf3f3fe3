/*
 * Turns a label's text and rectangle into a TextDraw for the backend, and measures the wrapped
 * height that a layout group may ask for. DrawUI leaves out labels with nothing to show, then
 * MakeDraw builds the draw with the world scale applied. preferredHeight builds a similar draw
 * without that scale and only lays it out.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/render/TextMeasure.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

namespace engine {

TextDraw Label::MakeDraw() const {
  TextDraw d;
  const UIRect* ui = rectTransform();
  if (!ui) return d;
  Color c = drawColor();
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  float k = std::fabs(scale.y);
  Rect r = ui->rect();
  Vector3 origin = t->position();
  // A negative scale swaps the edges, so both are computed and then sorted: with origin 0, r.x
  // -50, width 100 and scale -2 the edges are 100 and -100, giving left -100 and width 200.
  float x0 = origin.x + r.x * scale.x, x1 = origin.x + (r.x + r.width) * scale.x;
  float y0 = origin.y + r.y * scale.y, y1 = origin.y + (r.y + r.height) * scale.y;
  d.alignment = alignment;
  d.screen = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  d.spacing = characterSpacing / 100.f * fontSize * k;
  if (richText) {
    d.runs = RichText::Parse(text, c, fontSize);
    // Scaled after parsing, so absolute and relative size tags are both read in the label's own
    // units.
    for (auto& run : d.runs) run.size *= k;
  } else {
    d.runs.push_back({text, c, fontSize * k, false});
  }
  return d;
}

void Label::DrawUI(RenderBackend& backend) const {
  const UIRect* ui = rectTransform();
  Color c = drawColor();
  if (!ui || text.empty() || c.a <= 0) return;
  float k = std::fabs(transform()->lossyScale().y);
  if (k * fontSize < 1) return;
  backend.DrawText(MakeDraw());
}

float Label::preferredHeight() const {
  const UIRect* ui = rectTransform();
  if (!ui || text.empty()) return 0;
  // Measured in reference units: the label's own size, unscaled.
  TextDraw d;
  d.alignment = alignment;
  d.screen = {0, 0, ui->rect().width, 0};
  d.spacing = characterSpacing / 100.f * fontSize;
  if (richText) d.runs = RichText::Parse(text, color, fontSize);
  else d.runs.push_back({text, color, fontSize, false});
  return TextLayout::Layout(d, TextMeasure::Width(), TextMeasure::Metrics()).height;
}

}  // namespace engine
