// The challenge hub over the booted game: lock texts below the unlock levels, the puzzle tile
// by the collection's state, and one popup for two quick Go presses.
#include <gtest/gtest.h>

#include "kit/profile/CollectPuzzleProfile.h"
#include "retention/RetentionFixture.h"
#include "retention/challenge/PopupChallenge.h"
#include "retention/puzzle/PuzzleData.h"
#include "retention/quests/PopupAchievement.h"

namespace {

using retention_test::RetentionFixture;

// Opens the challenge hub at chosen player levels and puzzle states and reads what its tiles show.
// The tests boot, set the level and prepare the quests or the puzzle before OpenHub, and open the
// hub again after a change of state. Shown counts an unset reference as hidden and otherwise needs
// the object's parents to be active too, while Count looks through the names of the open popups.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o.IsPresent() && o->activeInHierarchy(); }

class ChallengeHubTest : public RetentionFixture {
 protected:
  PopupChallenge* OpenHub() {
    PopupChallenge* hub = Open<PopupChallenge>();
    Step(2);
    return hub;
  }
  // Adds one for a name that contains the text, however often it occurs there, so a longer popup
  // name counts as well.
  int Count(const std::string& name) {
    int n = 0;
    for (const std::string& s : scene()->currentName()) n += s.find(name) != std::string::npos;
    return n;
  }
};

TEST_F(ChallengeHubTest, BelowTheUnlockLevelsTheTilesShowTheLevelBeforeItAndNoBadgeOrCountdown) {
  Boot();
  StandAt(3);
  // A reached quest gives the badge something to announce, so its absence below is due to the lock
  // and not to an empty list.
  quests().Step(0)->SetState(Morvi::Quest::EQuest::DONE);
  PopupChallenge* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  const int u = DataLoader::LevelUnlock("DailyQuest");
  // The test stands on level 3 being below the unlock level; a changed table fails here first.
  ASSERT_GT(u, 3);
  EXPECT_TRUE(Shown(hub->quest.objLock));
  // The text names the last level to win, not the unlock level: were u 10, it would name 9.
  EXPECT_EQ(hub->quest.txtLock->text, gm()->GetTextLocalization("Complete_Level_X", std::to_string(u - 1)));
  EXPECT_EQ(hub->quest.txtLock->text.find("{1}"), std::string::npos);
  EXPECT_FALSE(Shown(hub->quest.objNote));
  EXPECT_EQ(hub->quest.txtTime->text, "");
  // More than a second passes, so a countdown that ticks by the second would have written its text
  // by now.
  StepSeconds(1.2);
  EXPECT_EQ(hub->quest.txtTime->text, "") << "no countdown while locked";
  EXPECT_TRUE(Shown(hub->achievement.objLock));
  EXPECT_TRUE(Shown(hub->puzzle.objLock));
  EXPECT_EQ(hub->puzzle.txtLock->text, PopupChallenge::LockText(DataLoader::LevelUnlock("CollectPuzzle")));
}

TEST_F(ChallengeHubTest, ThePuzzleTileFollowsTheCollection) {
  Boot();
  StandAt(20);
  CollectPuzzleProfile& puzzle = *ProfileManager::puzzleProfile;
  // Open but waiting for the next picture: no tile.
  puzzle.CheckCollectPuzzle(true, 14, 20);
  ASSERT_TRUE(puzzle.Unlock());
  ASSERT_FALSE(puzzle.Enable());
  PopupChallenge* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(Shown(hub->puzzle.objTab));
  EXPECT_FALSE(Shown(hub->quest.objLock));
  hub->Close();
  StepSeconds(1);

  // A picture with a new piece: the tile with its "!" badge.
  puzzle.CheckCollectPuzzle(true, 14, 14);
  ASSERT_TRUE(puzzle.Enable());
  ASSERT_TRUE(puzzle.UnlockNewPuzzle(14));
  hub = OpenHub();
  EXPECT_TRUE(Shown(hub->puzzle.objTab));
  EXPECT_FALSE(Shown(hub->puzzle.objLock));
  EXPECT_TRUE(Shown(hub->puzzle.objNote));
  EXPECT_EQ(hub->puzzle.txtNote->text, "!");
  hub->Close();
  StepSeconds(1);

  // Claimed: completed, Go off.
  puzzle.SetEnable(false);
  // Enable was also off in the first part, where the tile was hidden. The claimed flag is what
  // keeps the tile here, with its button off.
  puzzle.SetClaimed(true);
  hub = OpenHub();
  EXPECT_TRUE(Shown(hub->puzzle.objTab));
  EXPECT_EQ(hub->puzzle.txtGo->text, gm()->GetTextLocalization("Completed"));
  EXPECT_FALSE(hub->puzzle.btnGo->interactable);
}

TEST_F(ChallengeHubTest, TwoQuickGoPressesOpenOnlyTheFirstFeaturesPopup) {
  Boot();
  StandAt(10);
  // Starts at false so that the true read at the end must have been written by the quests' Go.
  PopupAchievement::showQuest = false;
  PopupChallenge* hub = OpenHub();
  ASSERT_NE(hub, nullptr);
  hub->quest.btnGo->onClick.Invoke();
  // No frame is stepped between the presses, so the hub is still there to receive the second one
  // and has to ignore it.
  hub->achievement.btnGo->onClick.Invoke();
  StepSeconds(1.5);
  EXPECT_EQ(Count("PopupAchievement"), 1);
  EXPECT_EQ(Count("PopupChallenge"), 0);
  EXPECT_TRUE(PopupAchievement::showQuest) << "the quests' Go came first";
  PopupAchievement* quests = nullptr;
  for (Popup* p : scene()->currentPopups())
    if (auto* q = dynamic_cast<PopupAchievement*>(p)) quests = q;
  ASSERT_NE(quests, nullptr);
  EXPECT_FALSE(quests->isAchievement);
}

}  // namespace
