#include "rule/boosters/IBoosterEconomy.h"

#include "engine/Log.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/EnumText.h"

namespace {

// Returns the pointer by reference so that Use can overwrite what Get reads. The economy is not
// owned here and must outlive its use.
IBoosterEconomy*& InUse() {
  static IBoosterEconomy* economy = nullptr;
  return economy;
}

}  // namespace

IBoosterEconomy& IBoosterEconomy::Get() {
  static IBoosterEconomy standIn;
  if (IBoosterEconomy* economy = InUse()) return *economy;
  return standIn;
}

void IBoosterEconomy::Use(IBoosterEconomy* economy) { InUse() = economy; }

bool IBoosterEconomy::SaveItemsToProfile(ItemID item, int changeValue) {
  CurrentUser* user = CurrentUser::main();
  if (!user) {
    engine::Log::Warn("SaveItems {} {}: no player record", ToString(item), changeValue);
    return false;
  }
  const std::int32_t count = user->Item(item);
  // With 2 items left, a change of -3 is refused, while -2 is saved as 0.
  if (changeValue < 0 && count + changeValue < 0) {
    engine::Log::Warn("SaveItems {} {}: only {} left, nothing taken", ToString(item), changeValue, count);
    return false;
  }
  user->SetItem(item, count + changeValue);
  user->Save();
  return true;
}
