#include "economy/items/CellViewRewardDetail.h"

void CellViewRewardDetail::SetData(const std::vector<DataRewardDetaill>& list, int startingIndex) {
  for (size_t i = 0; i < rowCellViews.size(); ++i) {
    RowCellViewRewardDetail* cell = rowCellViews[i].get();
    if (!cell) continue;
    const size_t at = size_t(startingIndex) + i;
    cell->SetData(startingIndex >= 0 && at < list.size() ? &list[at] : nullptr);
  }
}
