#pragma once
// What the boosters ask of the game's economy: the level at which a feature unlocks, the one
// operation that grants and spends items, the scene kind now shown, the buy popup, and the
// analytics button reports. The economy (or game-flow) layer implements it and hands it to Use
// once; until then the stand-in answers: every feature unlocks at level 1, items are changed in
// the player record and saved (SaveItemsToProfile), the scene is "GameScene", the buy popup closes
// at once without a purchase, and button reports go nowhere.
#include <functional>
#include <string>

#include "kit/values/ItemID.h"

class IBoosterEconomy {
 public:
  virtual ~IBoosterEconomy() = default;

  // The economy in use: the one handed to Use, else the stand-in.
  static IBoosterEconomy& Get();
  // Makes `economy` the one in use (null: the stand-in again).
  static void Use(IBoosterEconomy* economy);

  // The level at which a named feature unlocks.
  virtual int GetLevelUnlock(const std::string& /*feature*/) { return 1; }
  // Grants (change above 0) or spends (below 0) items; false when nothing changed.
  virtual bool SaveItems(ItemID item, int changeValue, const std::string& /*action*/, const std::string& /*location*/) {
    return SaveItemsToProfile(item, changeValue);
  }
  // The value name of the scene kind now shown.
  virtual std::string CurrentScene() { return "GameScene"; }
  // Opens the buy popup for `addValue` of an item; `onClose` runs when it closes.
  virtual void PopupBuyItem(ItemID /*item*/, bool /*isShowUICoin*/, int /*addValue*/, std::function<void()> onClose) {
    if (onClose) onClose();
  }
  // A button press report ("Btn_VromeBooster...").
  virtual void ButtonPress(const std::string& /*buttonId*/) {}

  // Adds the change to the record's count and saves the record. A spend larger than the count is
  // refused (logged), so no count ever goes below zero.
  static bool SaveItemsToProfile(ItemID item, int changeValue);
};
