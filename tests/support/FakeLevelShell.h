#pragma once
// Fakes of what the level and the boosters reach above them: the level's shell (the game scene),
// which a fixture hands to the session assistant, and the boosters' economy, which installs
// itself while it lives. Each records the calls a test looks at, in order.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/session/ILevelShell.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/IBoosterEconomy.h"

namespace morvi_test {

class FakeLevelShell : public ILevelShell {
 public:
  FakeLevelShell() = default;
  FakeLevelShell(const FakeLevelShell&) = delete;
  FakeLevelShell& operator=(const FakeLevelShell&) = delete;

  // The popups, banners and end-of-level flows opened, and the praise words shown.
  std::vector<std::string> calls;
  bool tutShowing = false;
  int levelCount = -1;
  // The out-of-moves offer; empty: it closes at once without a purchase.
  std::function<void(std::function<void()> onClose)> outOfMoves;

  bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

  bool IsTutShowing() const override { return tutShowing; }
  void ShowLastMoveNoti() override { calls.emplace_back("ShowLastMoveNoti"); }
  void OnPopupOutOfMove(std::function<void()> onClose) override {
    if (outOfMoves) return outOfMoves(std::move(onClose));
    calls.emplace_back("OnPopupOutOfMove");
    if (onClose) onClose();
  }
  void OnGameWin() override { calls.emplace_back("OnGameWin"); }
  void OnGameLose() override { calls.emplace_back("OnGameLose"); }
  void OnPopupOutOfLife() override { calls.emplace_back("OnPopupOutOfLife"); }
  void FeedbackPlay(const std::string& word) override { calls.push_back("Feedback " + word); }
  int LevelCount() const override { return levelCount; }
};

class FakeBoosterEconomy : public IBoosterEconomy {
 public:
  FakeBoosterEconomy() { IBoosterEconomy::Use(this); }
  ~FakeBoosterEconomy() override { IBoosterEconomy::Use(nullptr); }
  FakeBoosterEconomy(const FakeBoosterEconomy&) = delete;
  FakeBoosterEconomy& operator=(const FakeBoosterEconomy&) = delete;

  // "PopupBuyItem <item> <addValue>" and "buttonPress <id>".
  std::vector<std::string> calls;
  // The unlock level by feature; empty: 1.
  std::function<int(const std::string& feature)> unlock;
  // The buy popup; empty: it closes at once.
  std::function<void(ItemID item, bool isShowUICoin, int addValue, std::function<void()> onClose)> buy;
  // Item changes seen, as "<item> <change>", and a call made at each.
  std::vector<std::string> changes;
  std::function<void()> onChange;

  bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

  int GetLevelUnlock(const std::string& feature) override { return unlock ? unlock(feature) : 1; }
  bool SaveItems(ItemID item, int changeValue, const std::string& action, const std::string& location) override {
    changes.push_back(ToString(item) + " " + std::to_string(changeValue));
    if (onChange) onChange();
    return IBoosterEconomy::SaveItems(item, changeValue, action, location);
  }
  void PopupBuyItem(ItemID item, bool isShowUICoin, int addValue, std::function<void()> onClose) override {
    if (buy) return buy(item, isShowUICoin, addValue, std::move(onClose));
    calls.push_back("PopupBuyItem " + ToString(item) + " " + std::to_string(addValue));
    if (onClose) onClose();
  }
  void ButtonPress(const std::string& buttonId) override { calls.push_back("buttonPress " + buttonId); }
};

}  // namespace morvi_test
