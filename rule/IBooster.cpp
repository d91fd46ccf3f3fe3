/*
 * Holds what boosters share: finding their animator and sound, checking the unlock level, charging
 * for a use and moving the selection marker. A use is recorded first, then charged unless prepaid,
 * and only then is the profile written and the counters refreshed.
 */
#include "rule/IBooster.h"

#include "board/BoardHooks.h"
#include "board/SessionInfo.h"
#include "engine/Log.h"
#include "kit/CurrentUser.h"
#include "kit/EnumText.h"
#include "kit/ItemCounter.h"
#include "kit/ProfileAssistant.h"
#include "kit/UserUtils.h"
#include "rule/BoosterHooks.h"

void IBooster::Initialize() {
  ILiveContent::Initialize();
  animator = gameObject()->GetComponent<ContentAnimator>();
  sound = gameObject()->GetComponent<ContentSound>();
}

int IBooster::UnlockLevel(ItemID itemID) {
  switch (itemID) {
    case ItemID::BreakNChips: return BoosterHooks::GetLevelUnlock("BreakNChips");
    case ItemID::BreakCrossLineBooster: return BoosterHooks::GetLevelUnlock("BreakCrossLineBooster");
    case ItemID::BreakSquareBooster: return BoosterHooks::GetLevelUnlock("BreakSquareBooster");
    case ItemID::RandomPaintBooster: return BoosterHooks::GetLevelUnlock("RandomPaintBooster");
    case ItemID::OpenAllFragmentBooster: return BoosterHooks::GetLevelUnlock("OpenAllFragmentBooster");
    case ItemID::OpenRandomFragmentBooster: return BoosterHooks::GetLevelUnlock("OpenRandomFragmentBooster");
    // Other items have no unlock level, so they are open from level 0.
    default: return 0;
  }
}

bool IBooster::IsUnlocked() const {
  if (ProfileAssistant::HasMain() && ProfileAssistant::main()->IsTesting) return true;
  // Without a session the level counts as 0, so an item with a positive unlock level stays locked.
  const int level = SessionInfo::current ? SessionInfo::current->level() : 0;
  return level >= UnlockLevel(itemID);
}

void IBooster::OnBoosterUsed() {
  // Prepaid boosters are noted too, since the list records use and not payment.
  BoardHooks::achievedItemList.push_back(itemID);
  if (prepaid) {
    // Paid for when it was chosen before the level: taking it again would charge twice.
    engine::Log::Info("Booster {} was paid for before the level", ToString(itemID));
  } else {
    BoosterHooks::ChangeItems(itemID, -1, "BoosterUsed", BoosterHooks::SceneName());
  }
  if (CurrentUser* user = CurrentUser::main()) UserUtils::WriteProfileOnDevice(*user);
  ItemCounter::RefreshAll();
}

void IBooster::ShowSelectedPosition(engine::Vector3 position) {
  if (engine::GameObject* marker = selectIcon.get()) {
    // Moved before it is shown, so the marker does not appear at its previous place.
    marker->transform()->SetPosition(position);
    marker->SetActive(true);
  }
}

void IBooster::HideSelectedPosition() {
  if (engine::GameObject* marker = selectIcon.get()) marker->SetActive(false);
}
