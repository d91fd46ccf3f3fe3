#include "kit/profile/ProfileAssistant.h"

#include "engine/PlayerPrefs.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/UserUtils.h"
#include "kit/ui/ItemCounter.h"

void ProfileAssistant::Awake() {
  CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
  // Start boosters a run took for a level it never started go back at this start, not only
  // when the start-booster popup opens next.
  CurrentUser::main()->RefundPendingStartBoosters();
  if (isCheatCoin) CurrentUser::main()->SetItem(ItemID::coin, 1000000);
}

void ProfileAssistant::ClearData() {
  // The saved level session (written by the level session under these keys).
  engine::PlayerPrefs::DeleteKey("lastSession");
  engine::PlayerPrefs::DeleteKey("lastSession@");
  UserUtils::RemoveProfileFromDevice();
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  ItemCounter::RefreshAll();
}

void ProfileAssistant::RefuelLives() {
  if (CurrentUser* user = CurrentUser::main()) user->lifeSystem->Refuel();
}

void ProfileAssistant::UnlockToLevel(int level) {
  CurrentUser* user = CurrentUser::main();
  if (!user) return;
  user->sessions.Clear();
  for (int i = 1; i < level; ++i) {
    User::LevelStatistic s;
    s.bestScore = 1000;
    user->sessions.Set(i, s);
  }
  UserUtils::WriteProfileOnDevice(*user);
}

std::vector<std::string> ProfileAssistant::RequriedLocalizationKeys() {
  std::vector<std::string> keys{"notifications/lives-title", "notifications/lives-message",
                                "notifications/i-miss-you-title"};
  for (int i = 1; i <= 3; ++i) keys.push_back("notifications/i-miss-you-message" + std::to_string(i));
  return keys;
}
