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
  _data.clear();
  for (size_t i = 0; i < itemData.IDItems.size() && i < itemData.ValueItems.size(); ++i)
    if (itemData.ValueItems[i] > 0) _data.push_back({ItemID(itemData.IDItems[i]), itemData.ValueItems[i]});
  if (!scroller.IsPresent()) return;
  scroller->Delegate = this;
  scroller->ReloadData(0);
}

int PopupVipDetail::GetNumberOfCells(engine::ScrollView&) {
  const int per = numberOfCellsPerRow > 0 ? numberOfCellsPerRow : 1;
  return (int(_data.size()) + per - 1) / per;
}

float PopupVipDetail::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupVipDetail::GetCellView(engine::ScrollView& view, int dataIndex) {
  if (!cellViewTemplate.IsPresent()) return nullptr;
  engine::GameObject* go = view.GetCellView(cellViewTemplate->gameObject());
  if (auto* row = go ? go->GetComponent<CellViewRewardDetail>() : nullptr) {
    row->dataIndex = dataIndex;
    row->SetData(_data, dataIndex * (numberOfCellsPerRow > 0 ? numberOfCellsPerRow : 1));
  }
  return go;
}
