/*
 * Acts as the data source of a scrolling list over shared help rows. OnShow chooses the rows and
 * reloads the list twice: in the first pass GetCellView has each cell write its height into its
 * row, and in the second GetCellViewSize hands those heights back for the layout.
 */
#include "flow/popups/help/PopupHelp.h"

#include <limits>

#include "flow/data/DataLoader.h"
#include "kit/profile/CurrentUser.h"

void PopupHelp::Awake() {
  Popup::Awake();
  // The template's cell is a pattern only.
  if (cellViewTemplate.IsPresent()) cellViewTemplate->gameObject()->SetActive(false);
}

void PopupHelp::Start() {
  Popup::Start();
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
}

void PopupHelp::OnShow(const std::vector<std::shared_ptr<HelpData>>& helpDatas, bool isBoosterStart) {
  if (scroller.IsPresent()) scroller->Delegate = this;
  _data = helpDatas;
  if (isBoosterStart && !_data.empty()) {
    const CurrentUser* user = CurrentUser::main();
    const int level = user ? user->level() : 1;
    // Row 0 is always kept and the next two are tested separately; rows from index 3 on are
    // dropped. Without a user the level counts as 1.
    std::vector<std::shared_ptr<HelpData>> kept{_data[0]};
    if (_data.size() > 1 && level >= DataLoader::LevelUnlock("BombCandy")) kept.push_back(_data[1]);
    if (_data.size() > 2 && level >= DataLoader::LevelUnlock("RainbowCandy")) kept.push_back(_data[2]);
    _data = kept;
  }
  if (!scroller.IsPresent()) return;
  // Every cell is built once and measures its text, then the list is laid out with those heights.
  scroller->viewportSizeOverride = std::numeric_limits<float>::max() / 4;
  scroller->ReloadData();
  // The override has to go before the second reload, or the list would again be laid out for the
  // huge viewport.
  scroller->viewportSizeOverride.reset();
  scroller->ReloadData();
}

int PopupHelp::GetNumberOfCells(engine::ScrollView&) { return int(_data.size()); }

// Reads 0 until the row has been measured.
float PopupHelp::GetCellViewSize(engine::ScrollView&, int dataIndex) {
  if (dataIndex < 0 || size_t(dataIndex) >= _data.size()) return 0;
  return _data[size_t(dataIndex)]->cellSize;
}

engine::GameObject* PopupHelp::GetCellView(engine::ScrollView& view, int dataIndex) {
  if (!cellViewTemplate.IsPresent() || dataIndex < 0 || size_t(dataIndex) >= _data.size()) return nullptr;
  engine::GameObject* go = view.GetCellView(cellViewTemplate->gameObject());
  auto* cell = go ? go->GetComponent<CellHelp>() : nullptr;
  if (!cell) return go;
  cell->dataIndex = dataIndex;
  // A refused row gets height 0, so it takes up no height of its own in the next layout.
  if (!cell->OnShow(*_data[size_t(dataIndex)], LocalizeRows())) _data[size_t(dataIndex)]->cellSize = 0;
  return go;
}
