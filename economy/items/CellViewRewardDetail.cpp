/*
 * Fills reward lists row by row: Entries picks what to list, RowCount sizes the list, and MakeRow
 * takes a row from the view and fills it through SetData.
 */
#include "economy/items/CellViewRewardDetail.h"

void CellViewRewardDetail::SetData(const std::vector<DataRewardDetaill>& list, int startingIndex) {
  for (size_t i = 0; i < rowCellViews.size(); ++i) {
    RowCellViewRewardDetail* cell = rowCellViews[i].get();
    if (!cell) continue;
    // With five entries, three cells and a start of 3, the cells get entries 3 and 4 and then
    // null. A negative start empties the whole row.
    const size_t at = size_t(startingIndex) + i;
    cell->SetData(startingIndex >= 0 && at < list.size() ? &list[at] : nullptr);
  }
}

std::vector<DataRewardDetaill> CellViewRewardDetail::Entries(const ItemData& items) {
  std::vector<DataRewardDetaill> out;
  for (size_t i = 0; i < items.IDItems.size() && i < items.ValueItems.size(); ++i)
    if (items.ValueItems[i] > 0) out.push_back({ItemID(items.IDItems[i]), items.ValueItems[i]});
  return out;
}

int CellViewRewardDetail::RowCount(int count, int perRow) {
  const int per = perRow > 0 ? perRow : 1;
  // Rounds up: 7 entries at 3 per row give 9 / 3 = 3 rows, and 0 entries give none.
  return (count + per - 1) / per;
}

engine::GameObject* CellViewRewardDetail::MakeRow(engine::ScrollView& view, CellViewRewardDetail* rowTemplate,
                                                  const std::vector<DataRewardDetaill>& list, int dataIndex,
                                                  int perRow) {
  if (!rowTemplate) return nullptr;
  engine::GameObject* go = view.GetCellView(rowTemplate->gameObject());
  if (auto* row = go ? go->GetComponent<CellViewRewardDetail>() : nullptr) {
    row->dataIndex = dataIndex;
    // Row 2 with 3 cells per row starts at entry 6.
    row->SetData(list, dataIndex * (perRow > 0 ? perRow : 1));
  }
  return go;
}
