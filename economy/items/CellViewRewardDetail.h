#pragma once
// A row of a reward list: its cells show the entries from an index of the list on, in order;
// cells past the end of the list are emptied.
#include <tuple>
#include <vector>

#include "economy/items/RowCellViewRewardDetail.h"
#include "engine/ui/ScrollView.h"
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

  // What the reward lists share (the reward-claim popup, the received-items popup): the entries
  // of a bundle they list, those with an amount above 0 in order; the rows of `perRow` cells
  // (below 1: one) that `count` entries fill; and row `dataIndex` made from `rowTemplate` in `view`.
  static std::vector<DataRewardDetaill> Entries(const ItemData& items);
  static int RowCount(int count, int perRow);
  static engine::GameObject* MakeRow(engine::ScrollView& view, CellViewRewardDetail* rowTemplate,
                                     const std::vector<DataRewardDetaill>& list, int dataIndex, int perRow);
};
