#pragma once
// A row of a reward list: its cells show the entries from an index of the list on, in order;
// cells past the end of the list are emptied.
#include <tuple>
#include <vector>

#include "economy/items/RowCellViewRewardDetail.h"
#include "flow/data/ItemData.h"
#include "flow/localization/ScrollCellView.h"

class CellViewRewardDetail : public ScrollCellView {
 public:
  std::vector<engine::Ref<RowCellViewRewardDetail>> rowCellViews;

  static auto Fields() {
    return std::tuple_cat(BaseLocalization::Fields(),
                          std::tuple{engine::Field("rowCellViews", &CellViewRewardDetail::rowCellViews)});
  }

  void SetData(const std::vector<DataRewardDetaill>& list, int startingIndex);
};
