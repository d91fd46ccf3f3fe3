/*
 * Shows a note and a list of reward rows without crediting anything: OnShow turns the bundle into
 * entries, and the scroller then calls back for row count, height and cells.
 */
#include "economy/items/PopupVipDetail.h"

void PopupVipDetail::Awake() {
  Popup::Awake();
  if (cellViewTemplate.IsPresent()) cellViewTemplate->gameObject()->SetActive(false);
}

void PopupVipDetail::Start() {
  Popup::Start();
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
}

void PopupVipDetail::OnShow(const ItemData& itemData, const std::string& note) {
  if (txtNote.IsPresent()) txtNote->text = note;
  _data = CellViewRewardDetail::Entries(itemData);
  if (!scroller.IsPresent()) return;
  // Set before the reload, which asks the delegate for the rows.
  scroller->Delegate = this;
  scroller->ReloadData(0);
}

int PopupVipDetail::GetNumberOfCells(engine::ScrollView&) {
  return CellViewRewardDetail::RowCount(int(_data.size()), numberOfCellsPerRow);
}

float PopupVipDetail::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupVipDetail::GetCellView(engine::ScrollView& view, int dataIndex) {
  return CellViewRewardDetail::MakeRow(view, cellViewTemplate.get(), _data, dataIndex, numberOfCellsPerRow);
}
