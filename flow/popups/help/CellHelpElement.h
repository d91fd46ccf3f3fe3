#pragma once
// One layout of a help row: with a title label the title is shown above the description in the
// page colour; with an icon the row's item icon is shown. Showing a row measures it: the row's
// height becomes the description's preferred height plus the text margins.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/popups/help/HelpData.h"

struct TextBuffer {
  float top = 0;
  float bottom = 0;
  static auto Fields() {
    return std::tuple{engine::Field("top", &TextBuffer::top), engine::Field("bottom", &TextBuffer::bottom)};
  }
};

class CellHelpElement : public engine::Component {
 public:
  engine::Ref<engine::Label> txtTitle;  // optional
  engine::Ref<engine::Image> imgItem;   // optional
  TextBuffer textBuffer;
  engine::Ref<engine::Label> textDesc;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("txtTitle", &CellHelpElement::txtTitle), Field("imgItem", &CellHelpElement::imgItem),
                      Field("textBuffer", &CellHelpElement::textBuffer), Field("textDesc", &CellHelpElement::textDesc)};
  }

  void OnShow(HelpData& data, bool isLocalize);
};
