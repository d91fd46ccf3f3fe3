#pragma once
// What the boosters reach outside the rule layer: the feature-unlock table and the scene kind of
// game flow, the one operation that grants and spends items, the buy popup of the economy, the
// board input's click mode and the analytics button reports. The layer that owns each thing sets
// its hook; while a hook is empty the stand-in below is used (the buy popup and the button
// reports are recorded in `calls`).
//
// Reset() empties every hook and `calls`.
#include <functional>
#include <string>
#include <vector>

#include "kit/content/Event.h"
#include "kit/values/ItemID.h"

class Slot;

struct BoosterHooks {
  // Calls made to the recording stand-ins, in order ("PopupBuyItem BreakNChips 3", ...).
  static inline std::vector<std::string> calls;

  // The level at which a named feature unlocks; empty: 1 for every feature.
  static inline std::function<int(const std::string& feature)> LevelUnlock;
  static int GetLevelUnlock(const std::string& feature) { return LevelUnlock ? LevelUnlock(feature) : 1; }

  // Grants (change above 0) or spends (below 0) items; false when nothing changed. Empty: the
  // player record's count is changed and saved (SaveItemsToProfile).
  static inline std::function<bool(ItemID item, int changeValue, const std::string& action,
                                   const std::string& location)>
      SaveItems;
  static bool ChangeItems(ItemID item, int changeValue, const std::string& action, const std::string& location);
  // The stand-in: adds the change to the record's count and saves the record. A spend larger than
  // the count is refused (logged), so no count ever goes below zero.
  static bool SaveItemsToProfile(ItemID item, int changeValue);

  // The value name of the scene kind now shown; empty: "GameScene".
  static inline std::function<std::string()> CurrentScene;
  static std::string SceneName() { return CurrentScene ? CurrentScene() : std::string("GameScene"); }

  // Opens the buy popup for `addValue` of an item; `onClose` runs when it closes. Empty: recorded
  // as "PopupBuyItem <item> <addValue>" and closed at once.
  static inline std::function<void(ItemID item, bool isShowUICoin, int addValue, std::function<void()> onClose)>
      OpenBuyItem;
  static void BuyItem(ItemID item, int addValue, std::function<void()> onClose);

  // A button press report ("Btn_VromeBooster..."); empty: recorded as "buttonPress <id>".
  static inline std::function<void(const std::string& buttonId)> ButtonPress;
  static void ReportButton(const std::string& buttonId);

  // ---- board input ----
  // While set, taps on the board choose a slot for the running booster instead of matching.
  static inline bool clickMode = false;
  // Slot taps while in click mode; the input (or a test) raises it through Click.
  static inline Event<Slot*> onClick;
  static void ChangeMode(bool click) { clickMode = click; }
  static void Click(Slot* slot) {
    if (clickMode) onClick.Invoke(slot);
  }

  static void Reset();
};
