#pragma once
// The whole game booted headless on the game scene's start-booster popup for one level, driven
// by script lines (the same commands `morvi-sim run --script` takes) and frames of 1/60 s.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "app/common/ScriptRunner.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/RemoteConfig.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/game/GameScene.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/values/PlayRandom.h"
#include "scripts/dialogue/Dialogue.h"
#include "support/TestWorld.h"

namespace morvi_test {

class RoadGame : public WorldTest {
 protected:
  void TearDown() override {
    Dialogue::enabled = true;
    GameApp::firstLevel = 0;
    GameScene::requestedLevel = 0;
    WorldTest::TearDown();
  }

  // Boots the game into the start-booster popup of `level` with this inventory, the player having
  // finished the levels below `playerLevel` (at 10 every start booster is unlocked and no
  // booster's first-use tutorial is due).
  void Enter(int level, int coins = 100, int lives = 5, int eachStartBooster = 2, int playerLevel = 10) {
    // Every test starts from no saved data, as in a process of its own: what an earlier test of
    // the same process saved (unlimited lives, a pending life) would change what this one sees.
    engine::PlayerPrefs::DeleteAll();
    // The road's flows, not its tutorials (tests/scripts plays those).
    Dialogue::enabled = false;
    if (language) engine::PlayerPrefs::SetInt(GameManager::kLanguageKey, int(*language));
    SeedRandomStreams(1);  // the play stream too: the same board on every run
    GameApp::UseFrameClock();
    GameApp::firstLevel = level;
    std::string error;
    ASSERT_TRUE(GameApp::Boot(error)) << error;
    CurrentUser* u = CurrentUser::main();
    ASSERT_NE(u, nullptr);
    u->inventory.Set(ItemID::coin, coins);
    u->inventory.Set(ItemID::life, lives);
    for (ItemID id : {ItemID::RocketStartBooster, ItemID::BombStartBooster, ItemID::LightningBombStartBooster})
      u->inventory.Set(id, eachStartBooster);
    u->pendingStartBoosters.clear();
    for (int done = 1; done < playerLevel; ++done)
      u->UpdateLevelStatistic(done, [](CurrentUser::LevelStatistic& s) { s.bestScore = 1000; });
    u->Save();
    ProfileManager::userProfile->SetLiveDown(false);
    Run({"until popup PopupSelectBooster"});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(GameApp::kFrameTime);
  }

  // Runs script lines to their end; a failing line fails the test.
  void Run(const std::vector<std::string>& lines) {
    ScriptRunner runner;
    runner.SetLines(lines);
    runner.print = [this](const std::string& s) { states.push_back(s); };
    int guard = 0;
    while (!runner.Tick() && guard++ < 60 * 600) Step();
    ASSERT_FALSE(runner.failed()) << runner.error();
  }

  BaseScene* Scene() const {
    GameManager* gm = GameManager::instance();
    return gm ? gm->baseScene() : nullptr;
  }
  // The names of the open popups, bottom to top ("PopupSelectBooster").
  std::vector<std::string> Popups() const {
    std::vector<std::string> out;
    if (BaseScene* s = Scene())
      for (const auto& r : s->popups()) out.push_back(r.name.substr(r.name.rfind('/') + 1));
    return out;
  }
  bool IsOpen(const std::string& name) const {
    for (const std::string& p : Popups())
      if (p == name) return true;
    return false;
  }
  CurrentUser& User() const { return *CurrentUser::main(); }
  int Count(ItemID id) const { return CurrentUser::main()->Item(id); }
  bool PendingLife() const { return ProfileManager::userProfile->LiveDown(); }
  LevelRule* Rule() const {
    SessionInfo* s = SessionInfo::current.get();
    return s ? s->rule.get() : nullptr;
  }
  // Plays the level until it waits for its first tap.
  void PlayUntilFirstTap() {
    Run({"click BtnPlay"});
    for (int i = 0; i < 60 * 30; ++i) {
      if (Rule() && Rule()->GetMode() == PlayingMode::Wait && SessionInfo::current->isPlaying) return;
      Step();
    }
    FAIL() << "the level did not wait for a tap";
  }

  std::vector<std::string> states;
  // The language the game speaks from its start; the player's choice as stored, when set.
  std::optional<GameManager::Language> language;
};

}  // namespace morvi_test
