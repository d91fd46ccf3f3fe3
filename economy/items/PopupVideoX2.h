#pragma once
// The reward-claim popup ("Popups/PopupVideoX2"), the one popup through which every bundle won
// outside a level is handed over: it lists the entries with an amount above 0, offers to double
// every amount by a rewarded video, and credits the bundle when the player collects or closes it
// (there is no way to decline it). Lives go to the inbox's counter of where they were won
// (`live_earn_where`), never to the life count; every other item is credited through the game
// manager with the given action and the scene name followed by the given location, flying from
// its origin.
//
// The popup keeps its own copy of the caller's record: doubling changes the copy only. Every
// credit of the bundle reaches the file in one commit before the popup closes; the flights only
// animate, so a scene change while they fly loses nothing. A popup opened without a record tells
// the player so and closes.
//
// A caller that has credited the entries already, in the same commit as what paid for them (the
// booster bought for coins), says so with SetCredited: collecting then credits nothing more and a
// watched doubling credits the entries once more, at once.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "economy/items/BasePopupReward.h"
#include "economy/items/CellViewRewardDetail.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "flow/data/ItemData.h"
#include "kit/profile/InboxProfile.h"

enum class LIVE_EARN_WHERE { DAILYGIFT = 0, CHEST = 1 };

class PopupVideoX2 : public BasePopupReward, public engine::ScrollViewDataSource {
 public:
  static constexpr const char* kTemplate = "Popups/PopupVideoX2";
  static constexpr float kRowHeight = 120;

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<CellViewRewardDetail> cellViewTemplate;
  int numberOfCellsPerRow = 2;
  // The collect button is the base's get-reward button.
  engine::Ref<engine::Button> btnVideoX2;
  engine::Ref<engine::Transform> tfToast;

  static auto Fields() {
    using engine::Field;
    using P = PopupVideoX2;
    return std::tuple_cat(BasePopupReward::Fields(),
                          std::tuple{Field("scroller", &P::scroller), Field("cellViewTemplate", &P::cellViewTemplate),
                                     Field("numberOfCellsPerRow", &P::numberOfCellsPerRow),
                                     Field("btnVideoX2", &P::btnVideoX2), Field("tfToast", &P::tfToast)});
  }

  // The caller's steps, before the popup starts: the record (copied), whether the doubling offer
  // shows first, the analytics texts, where the flights start (one per entry; the last stands for
  // the rest) and which counter won lives join.
  void OnShow(const ItemData& itemData, bool isX2);
  void OnSetEvetFirebase(const std::string& location, const std::string& action);
  void OnSetFxOrigin(std::vector<engine::Vector3> origins);
  void OnSetLiveFromWhere(LIVE_EARN_WHERE where) { live_earn_where = where; }
  void SetCredited(bool credited) { credited_ = credited; }

  // The doubling offer's button.
  void OnX2();
  // Collect (the base's get-reward button) and Close: both credit the bundle and close.
  void OnCollect();
  void OnClick() override { OnCollect(); }
  void OnClickClose() override;
  // Closes once the bundle is credited; before that, credits it first.
  void Close() override;

  engine::Button* btnCollect() const { return btnGetReward.get(); }
  bool doubled() const { return doubled_; }
  bool crediting() const { return crediting_; }
  // The popup's own copy of the record (doubled in place by a watched video).
  const std::optional<ItemData>& itemData() const { return itemData_; }
  const std::vector<DataRewardDetaill>& data() const { return _data; }
  LIVE_EARN_WHERE live_earn_where = LIVE_EARN_WHERE::DAILYGIFT;
  std::string event_location, event_action;

  void Awake() override;
  void Start() override;

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

 private:
  void BuildList();
  // Credits the bundle once, then closes while its icons fly.
  void Credit(const std::string& button);
  void Completed();
  void Reset();
  void SetButtonsInteractable(bool on);
  engine::Vector3 Origin(size_t i) const;
  void ShowRecordMissing();

  std::optional<ItemData> itemData_;
  std::vector<DataRewardDetaill> _data;
  bool isX2_ = false;
  bool credited_ = false;
  bool doubled_ = false;
  bool crediting_ = false;
  bool completed_ = false;
  bool watching_ = false;
  bool boosterCached_ = false;
  std::vector<engine::Vector3> origins_;
  engine::Ref<engine::Transform> tfLifeCache, tfCoinCache, tfBoosterCache;
};
