/*
 * Sends each request to the hook set for it, or handles it here while that hook is empty. The
 * state is static, so hooks, recorded calls and listeners outlive a level and stay until replaced
 * or Reset.
 */
#include "rule/boosters/BoosterHooks.h"

#include "engine/Log.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/EnumText.h"

bool BoosterHooks::ChangeItems(ItemID item, int changeValue, const std::string& action, const std::string& location) {
  if (SaveItems) return SaveItems(item, changeValue, action, location);
  return SaveItemsToProfile(item, changeValue);
}

bool BoosterHooks::SaveItemsToProfile(ItemID item, int changeValue) {
  CurrentUser* user = CurrentUser::main();
  if (!user) {
    engine::Log::Warn("SaveItems {} {}: no player record", ToString(item), changeValue);
    return false;
  }
  const std::int32_t count = user->Item(item);
  // With 2 owned, a change of -3 would give -1 and is refused, while -2 gives 0 and passes. Grants
  // skip this test.
  if (changeValue < 0 && count + changeValue < 0) {
    engine::Log::Warn("SaveItems {} {}: only {} left, nothing taken", ToString(item), changeValue, count);
    return false;
  }
  user->SetItem(item, count + changeValue);
  user->Save();
  return true;
}

void BoosterHooks::BuyItem(ItemID item, int addValue, std::function<void()> onClose) {
  if (OpenBuyItem) {
    OpenBuyItem(item, true, addValue, std::move(onClose));
    return;
  }
  calls.push_back("PopupBuyItem " + ToString(item) + " " + std::to_string(addValue));
  // The callback may be empty; calling an empty std::function would throw.
  if (onClose) onClose();
}

void BoosterHooks::ReportButton(const std::string& buttonId) {
  if (ButtonPress) {
    ButtonPress(buttonId);
    return;
  }
  calls.push_back("buttonPress " + buttonId);
}

void BoosterHooks::Reset() {
  calls.clear();
  LevelUnlock = nullptr;
  SaveItems = nullptr;
  CurrentScene = nullptr;
  OpenBuyItem = nullptr;
  ButtonPress = nullptr;
  clickMode = false;
  onClick.Clear();
}
