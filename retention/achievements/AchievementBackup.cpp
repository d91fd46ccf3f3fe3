/*
 * Copies achievement progress into the cloud record and back, matching entries by achievement
 * number. Fill and Apply both go through the manager's ByNumber, so neither depends on the list's
 * current order.
 */
#include "retention/achievements/AchievementBackup.h"

#include "engine/Log.h"
#include "retention/achievements/AchievementManager.h"

namespace Morvi::Quest {

void AchievementBackup::Fill(Database::Backup::ProfileData& record) const {
  AchievementManager& manager = AchievementManager::Instance();
  record.achievementData.child.clear();
  for (int n = 0; n < AchievementManager::kMaxAchievement; ++n) {
    Database::Backup::AchievementDataChild entry;
    if (Achievement* a = manager.ByNumber(n)) {
      entry.ScoredAchievement = a->ScoredAchievement();
      for (const Child& tier : a->childs) {
        entry.State.push_back(int(tier.State()));
        entry.Scored.push_back(tier.Scored());
      }
    }
    // An entry is added even when the achievement was not loaded. Without that blank entry, a gap
    // at number 4 would shift number 5 into its place.
    record.achievementData.child.push_back(std::move(entry));
  }
}

void AchievementBackup::Apply(const Database::Backup::ProfileData& record) const {
  AchievementManager& manager = AchievementManager::Instance();
  const auto& children = record.achievementData.child;
  for (size_t n = 0; n < children.size(); ++n) {
    Achievement* a = manager.ByNumber(int(n));
    if (!a) continue;
    try {
      const auto& entry = children[n];
      a->SetScoredAchievement(entry.ScoredAchievement);
      for (size_t t = 0; t < a->childs.size(); ++t) {
        // States and scores are bounded separately, so a copy with fewer tiers leaves the
        // remaining ones as they are.
        if (t < entry.State.size()) {
          const int state = entry.State[t];
          // A number outside the enum's range is refused before the cast. The throw ends this
          // entry, and the loop goes on with the next achievement.
          if (state < int(EQuest::COMPLETE) || state > int(EQuest::DONE)) throw std::runtime_error("tier state");
          a->childs[t].SetState(EQuest(state));
        }
        if (t < entry.Scored.size()) a->childs[t].SetScored(entry.Scored[t]);
      }
    } catch (const std::exception& e) {
      engine::Log::Warn("the copy's achievement {} was not restored: {}", n, e.what());
    }
  }
}

void AchievementBackup::Install() {
  static const AchievementBackup part;
  FirebaseDatabaseManager::Instance().AddPart(&part);
}

}  // namespace Morvi::Quest
