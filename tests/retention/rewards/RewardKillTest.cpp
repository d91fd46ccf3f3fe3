// A reward of the star chest, a level-reward chest, the daily gift and the lucky spin, with the
// game killed (SIGKILL) at random moments of back-to-back claims: at the next start every claim
// that the store holds as done has paid its reward once, and none is paid without its mark.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "kit/profile/SpinProfile.h"
#include "retention/RetentionFixture.h"
#include "retention/chests/LevelRewardManager.h"
#include "retention/chests/StarChestManager.h"
#include "retention/dailygift/DailyGiftPopup.h"
#include "retention/spin/PopupSpin.h"

namespace {

using retention_test::RetentionFixture;

constexpr const char* kRounds = "test.kill.rounds";
enum Kind { Chest, LevelChest, Gift, Spin, Kinds };
constexpr int kCoins[Kinds] = {8, 50, 10, 7};
constexpr int kLevel = 5;  // the shipped table's first chest

class RewardKillTest : public RetentionFixture {
 protected:
  // The child: claims of one kind back to back, each after a commit that makes it claimable and
  // counts it, until it is killed.
  [[noreturn]] void Claims(Kind kind, int ready) {
    Boot();
    LevelRewardManager::instance().Load();
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(3);
    ItemData coins;
    coins.Add(ItemID::coin, kCoins[kind]);
    for (;;) {
      {
        engine::PlayerPrefs::CommitGroup group;
        engine::PlayerPrefs::SetInt(kRounds, engine::PlayerPrefs::GetInt(kRounds, 0) + 1);
        switch (kind) {
          case Chest:
            StarChestManager::Instance().SetStar(StarChestManager::Instance().starRequire);
            break;
          case LevelChest:
            LevelRewardManager::instance().SetAchievedLevelIndexs({kLevel});
            break;
          case Gift:
            engine::PlayerPrefs::SetInt(DailyGiftPopup::kTodayKey, 0);
            break;
          default:
            ProfileManager::spinProfile->SetFree(true);
        }
        engine::PlayerPrefs::Save();  // claimable on the file before the claim
      }
      bool paid = false;
      switch (kind) {
        case Chest:
          paid = StarChestManager::Instance().Pay(coins);
          break;
        case LevelChest:
          paid = LevelRewardManager::instance().Pay(kLevel, coins);
          break;
        case Gift:
          paid = DailyGiftPopup::Pay(coins);
          break;
        default:
          paid = PopupSpin::Pay(ItemID::coin, kCoins[kind]);
      }
      if (!paid) _exit(4);
    }
  }
  // The last claim counted was paid (its mark is stored).
  bool LastPaid(Kind kind) {
    switch (kind) {
      case Chest:
        return StarChestManager::Instance().Star() == 0;
      case LevelChest:
        return LevelRewardManager::instance().GetReward(kLevel)->state == LevelReward::Reward::State::Claimed;
      case Gift:
        return engine::PlayerPrefs::GetInt(DailyGiftPopup::kTodayKey, 0) == 1;
      default:
        return !ProfileManager::spinProfile->IsFree();
    }
  }
};

TEST_F(RewardKillTest, NoRewardIsLostOrPaidTwice) {
  Boot();
  StandAt(12);
  int coins = user()->Item(ItemID::coin);
  int rounds = 0;
  engine::PlayerPrefs::Save();
  std::mt19937 random(43);
  std::uniform_int_distribution<int> pause(50, 250);
  for (int point = 0; point < 52; ++point) {
    const Kind kind = Kind(point % Kinds);
    engine::World::Get().Clear();
    engine::TemplateLibrary::Clear();
    Reset();
    // The store is the child's alone while it runs.
    engine::PlayerPrefs::SetPath(dir + "/idle.db");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      engine::PlayerPrefs::SetPath(dir + "/prefs.db");
      Claims(kind, pipeFds[1]);
    }
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the claiming game did not start";
    close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the claims stopped on their own: " << WEXITSTATUS(status);

    engine::PlayerPrefs::SetPath(dir + "/prefs.db");
    Boot();
    LevelRewardManager::instance().Load();
    const int counted = engine::PlayerPrefs::GetInt(kRounds, 0) - rounds;
    const int paid = counted == 0 ? 0 : counted - (LastPaid(kind) ? 0 : 1);
    EXPECT_EQ(user()->Item(ItemID::coin), coins + paid * kCoins[kind])
        << "point " << point << ": " << counted << " claims counted";
    coins = user()->Item(ItemID::coin);
    rounds += counted;
  }
}

}  // namespace
