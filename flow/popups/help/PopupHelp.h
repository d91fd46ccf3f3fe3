#pragma once
// The help popup: a scrolling list of help rows, each shown by a cell that picks its element view
// by the row's type. The start-booster help lists its booster rows only once they are unlocked.
#include <memory>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "flow/popups/Popup.h"
#include "flow/popups/help/CellHelp.h"
#include "flow/popups/help/HelpData.h"

class PopupHelp : public Popup, public engine::ScrollViewDataSource {
 public:
  static constexpr const char* kTemplate = "Popups/PopupHelp";

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<CellHelp> cellViewTemplate;
  engine::Ref<engine::Button> btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("scroller", &PopupHelp::scroller),
                                                      Field("cellViewTemplate", &PopupHelp::cellViewTemplate),
                                                      Field("btnClose", &PopupHelp::btnClose)});
  }

  // Shows the rows (a copy of the list; the rows themselves are shared, so measured heights stay
  // for the run). With isBoosterStart rows 1 and 2 need the unlock levels of "BombCandy" and
  // "RainbowCandy".
  void OnShow(const std::vector<std::shared_ptr<HelpData>>& helpDatas, bool isBoosterStart = false);
  const std::vector<std::shared_ptr<HelpData>>& data() const { return _data; }

  void Awake() override;
  void Start() override;

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

 protected:
  // Help pages show localization keys; release notes are shown as they come.
  virtual bool LocalizeRows() const { return true; }

 private:
  std::vector<std::shared_ptr<HelpData>> _data;
};
