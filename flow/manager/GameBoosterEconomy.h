#pragma once
// The game's side of what the level's boosters ask of the economy (IBoosterEconomy): the unlock
// levels of the game data, grants and spends through the game manager's SaveItems (stored at
// once, counted in the analytics, the item counters refreshed), the scene now shown, the buy
// popup on the current scene and the button reports. The game manager installs it while it lives.
#include <functional>
#include <string>

#include "kit/values/ItemID.h"
#include "rule/boosters/IBoosterEconomy.h"

class GameManager;

class GameBoosterEconomy : public IBoosterEconomy {
 public:
  explicit GameBoosterEconomy(GameManager& manager) : manager_(manager) {}

  int GetLevelUnlock(const std::string& feature) override;
  // A spend larger than the count is refused (logged) and changes nothing.
  bool SaveItems(ItemID item, int changeValue, const std::string& action, const std::string& location) override;
  std::string CurrentScene() override;
  // `onClose` runs once: when the buy popup closes, or at once when it cannot open.
  void PopupBuyItem(ItemID item, bool isShowUICoin, int addValue, std::function<void()> onClose) override;
  void ButtonPress(const std::string& buttonId) override;

 private:
  GameManager& manager_;
};
