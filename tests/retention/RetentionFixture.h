#pragma once
// The whole game booted headless with the retention features loaded, for a player who stands at
// a given level, with helpers over the quests, the achievements and the banner of the scene.
#include <string>

#include "engine/PlayerPrefs.h"
#include "flow/FlowFixture.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/notification/NotificationGame.h"
#include "retention/quests/DailyQuestManager.h"

namespace retention_test {

class RetentionFixture : public flow_test::FlowFixture {
 protected:
  // The levels below `level` count as won.
  void StandAt(int level) {
    for (int i = 1; i < level; ++i)
      user()->UpdateLevelStatistic(i, [](CurrentUser::LevelStatistic& s) { s.bestScore = 1000; });
    user()->Save();
  }
  DailyQuestManager& quests() { return DailyQuestManager::Instance(); }
  AchievementManager& achievements() { return AchievementManager::Instance(); }
  // Puts record `record` in slot `slot`, as a draw would.
  void PutQuest(int slot, int record) {
    engine::PlayerPrefs::SetInt(DailyQuestManager::kSaveIDQuests[slot], record);
    quests().IDQuests[size_t(slot)] = record;
  }
  Morvi::Notification::NotificationGame* banner() {
    return scene() ? dynamic_cast<Morvi::Notification::NotificationGame*>(scene()->notificationGame.get()) : nullptr;
  }
  size_t Queued() { return gm()->stackNotification.size(); }
};

}  // namespace retention_test
