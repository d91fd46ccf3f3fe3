#pragma once
// The achievements' part of the cloud copy: each achievement's score and its tiers' states and
// progress, by achievement number (0 to 11) whatever order the list is shown in; a copy's entry n
// is restored into achievement number n, and a failure inside one entry stops only that one.
#include "flow/services/FirebaseDatabaseManager.h"

namespace Morvi::Quest {

class AchievementBackup : public FirebaseDatabaseManager::BackupPart {
 public:
  void Fill(Database::Backup::ProfileData& record) const override;
  void Apply(const Database::Backup::ProfileData& record) const override;
  // Installs the part (once).
  static void Install();
};

}  // namespace Morvi::Quest
