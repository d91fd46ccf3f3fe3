// The achievements in the booted game: the shipped records, the hooks of the level's end (the
// move count compared strictly, a loss counted once per level), the claim that finds the next
// tier already met, the display order, and hooks before the records.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "flow/data/DataLoader.h"
#include "flow/services/RetentionService.h"
#include "retention/RetentionFixture.h"

namespace {

using Morvi::Quest::Achievement;
using Morvi::Quest::EQuest;
using retention_test::RetentionFixture;
using Kind = Morvi::Quest::ETypeAchievement;

class AchievementTest : public RetentionFixture {
 protected:
  // Returns the first record of kind k, so a second one with the same Type has to be reached
  // another way. A missing kind fails the test but still returns the first record, which needs a
  // non-empty list. The reference points into the vector: it dangles once the vector reallocates
  // and may name another record after a sort.
  Achievement& ByKind(Kind k) {
    for (Achievement& a : achievements().achievements)
      if (a.Type == int(k)) return a;
    ADD_FAILURE() << "no achievement of kind " << int(k);
    return achievements().achievements.front();
  }
};

TEST_F(AchievementTest, TwelveRecordsLoadAndEachKindHasAWayToGainScore) {
  Boot();
  ASSERT_EQ(achievements().achievements.size(), 12u);
  // The kinds the game feeds; none of those that never gain score.
  const std::vector<int> fed = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13};
  for (const Achievement& a : achievements().achievements) {
    EXPECT_NE(std::find(fed.begin(), fed.end(), a.Type), fed.end()) << "achievement " << a.NumberID;
    EXPECT_FALSE(a.childs.empty());
    // Tiers must rise strictly, because a claim moves on to the next tier with the score kept. A
    // record with a single tier skips the loop.
    for (size_t i = 1; i < a.childs.size(); ++i) EXPECT_GT(a.childs[i].ScoreRequire, a.childs[i - 1].ScoreRequire);
  }
}

TEST_F(AchievementTest, LessThanPaysOnlyBelowTheRequirementAndLastMoveCountsAWin) {
  Boot();
  StandAt(10);
  struct Case {
    int movesUsed;
    EQuest state;
  };
  // The record asks for a win in fewer than 15 moves.
  for (const Case c : {Case{15, EQuest::DOING}, Case{20, EQuest::DOING}, Case{14, EQuest::DONE}}) {
    // The three cases act on the same record, so the one that turns it DONE comes last: 15 equals
    // the requirement and must not count, 14 is below it and must.
    Achievement& a = ByKind(Kind::COMPLETE_LEVEL_LESS_THAN);
    achievements().CompareWithRequireScore(Kind::COMPLETE_LEVEL_LESS_THAN, c.movesUsed);
    EXPECT_EQ(a.child().State(), c.state) << c.movesUsed << " moves";
  }
  LevelEndReport win;
  win.won = true;
  win.level = 9;
  win.wonOnLastMove = true;
  RetentionService::Get().OnLevelEnd(win);
  EXPECT_EQ(ByKind(Kind::COMPLETE_LEVEL_IN_LAST_MOVE).child().State(), EQuest::DONE);
  // The score follows the level's number, not a count of wins: one win of level 9 gives 9.
  EXPECT_EQ(ByKind(Kind::COMPLETE_LEVEL).ScoredAchievement(), 9);
}

TEST_F(AchievementTest, ALossCountsOnceWhateverTheNumberOfSameLevelAchievements) {
  Boot();
  StandAt(10);
  // A second achievement of the same kind, as a later table may hold.
  nlohmann::ordered_json j = {{"Type", 3}, {"TypeGo", 0}, {"childs", {{{"ScoreRequire", 2}, {"IDDesc", 8}}}}};
  std::string error;
  auto extra = Achievement::FromJson(j, error);
  ASSERT_TRUE(extra) << error;
  extra->LoadProfile(40);
  // Growing the vector may move every record, so the checks below look the records up afresh
  // instead of holding references from before.
  achievements().achievements.push_back(std::move(*extra));
  LevelEndReport loss;
  loss.level = 5;
  RetentionService::Get().OnLevelEnd(loss);
  RetentionService::Get().OnLevelEnd(loss);
  // Two reports with two achievements of the kind: raising the counter once per achievement would
  // give 4 here instead of 2.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("level.fail.5", 0), 2);
  EXPECT_EQ(achievements().achievements.back().ScoredAchievement(), 2);
  EXPECT_EQ(achievements().achievements.back().child().State(), EQuest::DONE);
  EXPECT_EQ(ByKind(Kind::FAIL_SAME_LEVEL).ScoredAchievement(), 2);
}

TEST_F(AchievementTest, ClosedBelowItsLevelNotEvenTheLossCounter) {
  Boot();
  StandAt(6);  // achievements open at 7
  LevelEndReport loss;
  loss.level = 5;
  RetentionService::Get().OnLevelEnd(loss);
  // Asks for the key and not its value, since a stored 0 would also mean that the hook had written
  // something.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("level.fail.5"));
  // DONE is set directly, past the score, so the 0 below shows that the total itself respects the
  // unlock level.
  ByKind(Kind::STAR).child().SetState(EQuest::DONE);
  EXPECT_EQ(achievements().TotalQuestComplete(), 0);
}

TEST_F(AchievementTest, AClaimWhoseScoreMeetsTheNextTierTurnsItDoneAtOnceWithABanner) {
  Boot();
  StandAt(10);
  gm()->stackNotification.clear();
  Achievement& stars = ByKind(Kind::STAR);  // tiers 10, 30, ...
  // 35 already passes the second tier's 30, yet only the current tier turns DONE: the tier index
  // stays 0 and one banner is queued.
  achievements().Add(Kind::STAR, 35);
  ASSERT_EQ(stars.child().State(), EQuest::DONE);
  EXPECT_EQ(stars.levelAchievement(), 0);
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(achievements().TotalQuestComplete(), 1);
  const int coins = user()->Item(ItemID::coin);
  const int reward = stars.childs[0].ValueItems[0];
  EXPECT_TRUE(achievements().Claim(stars, "test", "test"));
  EXPECT_EQ(user()->Item(ItemID::coin), coins + reward);
  EXPECT_EQ(stars.childs[0].State(), EQuest::COMPLETE);
  EXPECT_EQ(stars.levelAchievement(), 1);
  EXPECT_EQ(stars.child().State(), EQuest::DONE);
  ASSERT_EQ(Queued(), 2u);
  EXPECT_EQ(gm()->stackNotification.back().record, stars.NumberID);
  EXPECT_EQ(gm()->stackNotification.back().step, 1);
  EXPECT_EQ(stars.ScoredAchievement(), 35) << "a claim takes nothing from the score";
  // 35/30 is about 1.17, so the fraction is capped at 1 while the text keeps the raw score.
  EXPECT_FLOAT_EQ(stars.ProgressDoing(), 1.f);
  EXPECT_EQ(stars.ProgressDoingString(), "35/30");
}

TEST_F(AchievementTest, SortingPutsDoneThenDoingThenCompleteAndAFinishedOneKeepsItsLastTier) {
  Boot();
  StandAt(10);
  Achievement& piggy = ByKind(Kind::OPEN_PIGGY_BANK);  // one tier
  RetentionService::Get().OnPiggyBankOpened();
  ASSERT_TRUE(achievements().Claim(piggy, "test", "test"));
  EXPECT_EQ(piggy.child().State(), EQuest::COMPLETE);
  // With no next tier the index stays at 0, so child() still gives the claimed tier instead of
  // running past the end.
  EXPECT_EQ(piggy.levelAchievement(), 0);
  achievements().Add(Kind::BOOSTER, 3);
  achievements().OnSort();
  std::vector<int> order;
  for (Achievement& a : achievements().achievements) order.push_back(int(a.child().State()));
  EXPECT_EQ(order.front(), int(EQuest::DONE));
  EXPECT_EQ(order.back(), int(EQuest::COMPLETE));
  // Reverse iterators make this a check for values that never rise from front to back, so it
  // relies on EQuest numbering DONE above DOING above COMPLETE.
  EXPECT_TRUE(std::is_sorted(order.rbegin(), order.rend()));
}

TEST_F(AchievementTest, HooksBeforeTheRecordsAreLoadedRunOnceTheyAre) {
  Boot();
  StandAt(10);
  // Drop leaves the manager without records, so the two reports below must be held until Load has
  // finished.
  AchievementManager::Drop();
  achievements().Add(Kind::SCORE, 500);
  achievements().OnAchievementLevel(8);
  EXPECT_TRUE(achievements().achievements.empty());
  achievements().Load(gm());
  for (int i = 0; i < 30 && !achievements().isInit; ++i) Step();
  // Has to stop the test on failure: ByKind would otherwise call front() on an empty vector.
  ASSERT_TRUE(achievements().isInit);
  EXPECT_EQ(ByKind(Kind::SCORE).ScoredAchievement(), 500);
  EXPECT_EQ(ByKind(Kind::COMPLETE_LEVEL).ScoredAchievement(), 8);
}

}  // namespace
