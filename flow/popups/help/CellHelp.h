#pragma once
// A help list cell: it shows a row with the element view its `TypeData` names; a row whose type
// has no element is skipped with a log line.
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "flow/localization/ScrollCellView.h"
#include "flow/popups/help/CellHelpElement.h"
#include "flow/popups/help/HelpData.h"

class CellHelp : public ScrollCellView {
 public:
  std::vector<engine::Ref<CellHelpElement>> elements;

  static auto Fields() {
    return std::tuple_cat(BaseLocalization::Fields(), std::tuple{engine::Field("elements", &CellHelp::elements)});
  }

  // False when the row's type has no element.
  bool OnShow(HelpData& helpData, bool isLocalize);
};
