#pragma once
// The retention features as the flow reaches them (RetentionService): the quests' and
// achievements' loading and clock, the end-of-level report turned into their progress hooks in
// the game's order, and the star chest and level-reward chests fed by the win popup. Installed by
// RegisterRetentionTypes; a new boot forgets the records.
#include "flow/services/RetentionService.h"

class RetentionHub : public RetentionService {
 public:
  void Load(engine::Component* host) override;
  void OnUpdate(float deltaTime) override;
  void OnLevelEnd(const LevelEndReport& report) override;
  int TotalQuestComplete() const override;
  void OnPiggyBankOpened() override;
  void OnRewardedVideo() override;
  void OnLevelWon(int stars, int levelPassed) override;
  void OnContinueThroughMenu() override;
  int StarsToCollect() const override;
  void LoadLevelRewards() override;

  // Installs the hub (once).
  static void Install();
  // A new run of the game: the quest and achievement records are made again at their next load.
  static void OnBoot();
};
