#pragma once
// What a purchase, a free pack or a claimed reward credited: a note and a list of reward rows,
// `numberOfCellsPerRow` cards a row, entries with an amount of 0 or less left out.
#include <string>
#include <tuple>
#include <vector>

#include "economy/items/CellViewRewardDetail.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "flow/data/ItemData.h"
#include "flow/popups/Popup.h"

class PopupVipDetail : public Popup, public engine::ScrollViewDataSource {
 public:
  static constexpr const char* kTemplate = "Popups/PopupVipDetail";

  static constexpr float kRowHeight = 120;

  engine::Ref<engine::Label> txtNote;
  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<CellViewRewardDetail> cellViewTemplate;
  int numberOfCellsPerRow = 2;
  engine::Ref<engine::Button> btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("txtNote", &PopupVipDetail::txtNote), Field("scroller", &PopupVipDetail::scroller),
                   Field("cellViewTemplate", &PopupVipDetail::cellViewTemplate),
                   Field("numberOfCellsPerRow", &PopupVipDetail::numberOfCellsPerRow),
                   Field("btnClose", &PopupVipDetail::btnClose)});
  }

  // `note` is already localized.
  void OnShow(const ItemData& itemData, const std::string& note);
  const std::vector<DataRewardDetaill>& data() const { return _data; }

  void Awake() override;
  void Start() override;

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

 private:
  std::vector<DataRewardDetaill> _data;
};
