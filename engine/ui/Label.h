#pragma once
// Text in its UI rectangle, wrapped at the rectangle's width and placed by its alignment.
// `fontSize` is in the canvas's reference units; with `richText` set the text may carry tags
// (see RichText).
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
 public:
  std::string text;
  float fontSize = 40;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool richText = true;
  // Extra space between characters, in hundredths of the font size (negative draws them closer).
  float characterSpacing = 0;

  void DrawUI(RenderBackend& backend) const override;
  // The height the text needs at the label's width (wrapped), in the label's local units.
  float preferredHeight() const;
  // The draw of the label at its current place (runs scaled to pixels).
  TextDraw MakeDraw() const;

  static auto Fields() {
    return std::tuple_cat(Graphic::Fields(),
                          std::tuple{Field("text", &Label::text), Field("fontSize", &Label::fontSize),
                                     Field("alignment", &Label::alignment), Field("richText", &Label::richText),
                                     Field("characterSpacing", &Label::characterSpacing)});
  }
};

}  // namespace engine
