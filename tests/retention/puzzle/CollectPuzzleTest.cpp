// The puzzle collection's state in the booted game: which levels carry a piece, the reward set
// draw, a picture's whole life (unlock, start at its start level, pieces won, kept across a
// restart, the claim, the next picture) and the remote switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Random.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "retention/RetentionFixture.h"
#include "retention/puzzle/PuzzleData.h"

namespace {

using retention_test::RetentionFixture;

TEST(PuzzlePieceLevelsTest, StartAndEndCarryPiecesAndTheDrawAlwaysEnds) {
  struct Case {
    int start, end, size;
    std::vector<int> mustHold;  // besides start and end
  } cases[] = {
      {14, 28, 12, {}},
      {1, 15, 15, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},  // 15 over 15 levels: every one
      {1, 4, 4, {2, 3}},
      {10, 20, 2, {}},
      {5, 7, 6, {6, 8, 9, 10}},  // too short a span: the levels after its end carry the rest
  };
  for (const Case& c : cases)
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      engine::Random::InitState(seed);
      const auto levels = CollectPuzzleProfile::DrawPieceLevels(c.start, c.end, c.size);
      SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " size " << c.size);
      ASSERT_EQ(levels.size(), size_t(c.size));
      EXPECT_EQ(levels[0], c.start);
      EXPECT_EQ(levels[1], c.end);
      EXPECT_EQ(std::set<int>(levels.begin(), levels.end()).size(), levels.size()) << "no level twice";
      for (int l : c.mustHold) EXPECT_NE(std::find(levels.begin(), levels.end(), l), levels.end()) << l;
      if (c.end - c.start + 1 >= c.size) {
        for (int l : levels) EXPECT_TRUE(l >= c.start && l <= c.end) << l;
      }
    }
  EXPECT_EQ(CollectPuzzleProfile::DrawPieceLevels(3, 3, 1), std::vector<int>{3});
}

TEST(PuzzlePieceLevelsTest, ANewPictureDrawsAnotherRewardSetAndASingleSetIsSetZero) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    EXPECT_EQ(CollectPuzzleProfile::RandomItemId(-1, 1), 0);
    EXPECT_EQ(CollectPuzzleProfile::RandomItemId(0, 1), 0);
    EXPECT_EQ(CollectPuzzleProfile::RandomItemId(0, 2), 1);
    EXPECT_EQ(CollectPuzzleProfile::RandomItemId(1, 2), 0);
    const int any = CollectPuzzleProfile::RandomItemId(-1, 3);
    EXPECT_TRUE(any >= 0 && any < 3);
  }
}

class CollectPuzzleTest : public RetentionFixture {
 protected:
  // A 2 x 2 grid; pictures at levels 3-8 and 9-14; two reward sets.
  static PuzzleData Data() {
    std::string error;
    auto d = PuzzleData::FromJson(nlohmann::ordered_json::parse(R"({
      "_subTexture": "PuzzleData/knob", "_cols": 2, "_rows": 2,
      "_targets": [{"starLevel": 3, "endLevel": 8, "texture": "PuzzleData/picture_0"},
                   {"starLevel": 9, "endLevel": 14, "texture": "PuzzleData/picture_1"}],
      "_items3": [{"item1": {"id": 0, "value": 10}, "item2": {"id": 2, "value": 1}, "item3": {"id": 3, "value": 1}},
                  {"item1": {"id": 0, "value": 20}, "item2": {"id": 4, "value": 1}, "item3": {"id": 5, "value": 1}}]
    })"),
                                  error);
    EXPECT_TRUE(d) << error;
    return *d;
  }
  CollectPuzzleProfile& puzzle() { return *ProfileManager::puzzleProfile; }
};

TEST_F(CollectPuzzleTest, APictureStartsAtItsStartLevelGivesItsPiecesAndTheNextStartsAfterTheClaim) {
  Boot();
  PuzzleData::Use(Data());
  // Below the unlock level: still locked.
  puzzle().CheckCollectPuzzle(true, 3, 2);
  EXPECT_FALSE(puzzle().Unlock());
  EXPECT_EQ(puzzle().NewPuzzleUnlockId(), -1);
  // At it: open, and picture 0 starts since level 3 is its start level.
  puzzle().CheckCollectPuzzle(true, 3, 3);
  ASSERT_TRUE(puzzle().Unlock());
  ASSERT_TRUE(puzzle().Enable());
  EXPECT_EQ(puzzle().TargetId(), 0);
  const std::vector<int> levels = puzzle().LevelsHasPuzzle();
  ASSERT_EQ(levels.size(), 4u);
  const int firstReward = puzzle().RewardId();
  EXPECT_TRUE(firstReward == 0 || firstReward == 1);

  // Every level of the span: a piece exactly where the list says.
  for (int level = 3; level <= 8; ++level) {
    const bool carries = std::find(levels.begin(), levels.end(), level) != levels.end();
    EXPECT_EQ(puzzle().UnlockNewPuzzle(level), carries) << level;
    EXPECT_EQ(puzzle().hasNewPuzzle, carries);
    if (carries) {
      EXPECT_TRUE(puzzle().IsUnlockId(puzzle().NewPuzzleUnlockId()));
    }
  }
  ASSERT_TRUE(puzzle().IsUnlockAll());
  std::vector<int> pieces = puzzle().UnlockedPieces();
  std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(pieces, (std::vector<int>{0, 1, 2, 3}));
  // A piece level again, once every piece is in: nothing more.
  EXPECT_FALSE(puzzle().UnlockNewPuzzle(levels[0]));

  // The state comes back after a restart.
  Restart();
  PuzzleData::Use(Data());
  EXPECT_TRUE(puzzle().IsUnlockAll());
  EXPECT_EQ(puzzle().LevelsHasPuzzle(), levels);

  // The claim; the next picture waits for its own start level.
  puzzle().SetEnable(false);
  puzzle().SetClaimed(true);
  puzzle().CheckCollectPuzzle(true, 3, 10);
  EXPECT_FALSE(puzzle().Enable()) << "level 10 is past picture 1's start";
  puzzle().CheckCollectPuzzle(true, 3, 9);
  ASSERT_TRUE(puzzle().Enable());
  EXPECT_EQ(puzzle().TargetId(), 1);
  EXPECT_FALSE(puzzle().Claimed());
  EXPECT_TRUE(puzzle().UnlockedPieces().empty());
  EXPECT_EQ(puzzle().StrPuzzleMatrix(), "");
  EXPECT_EQ(puzzle().RewardId(), 1 - firstReward) << "another reward set than the first picture's";

  // The remote switch off stops the collection at the next check.
  puzzle().CheckCollectPuzzle(false, 3, 9);
  EXPECT_FALSE(puzzle().Enable());
  EXPECT_EQ(puzzle().NewPuzzleUnlockId(), -1);
}

TEST_F(CollectPuzzleTest, TheShippedDataLoadsAndEveryPictureCanBeCollected) {
  Boot();
  const PuzzleData* data = PuzzleData::Loaded();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(CollectPuzzleProfile::Schedule(), data);
  EXPECT_GE(data->RewardSetCount(), 1);
  EXPECT_FALSE(data->SubTexture().empty());
  EXPECT_EQ(data->StartLevel(0), DataLoader::LevelUnlock("CollectPuzzle"));
  for (int id = 0; id < data->LevelCount(); ++id) {
    EXPECT_FALSE(data->TargetTexture(id).empty()) << id;
    EXPECT_EQ(data->StartLevel(id), data->EndLevel(id) - 14) << "a picture spans 15 levels";
    EXPECT_LE(data->Size(), 15);
  }
}

}  // namespace
