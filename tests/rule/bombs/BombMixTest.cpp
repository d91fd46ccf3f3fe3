#include <string>

#include "board/session/SessionInfo.h"
#include "rule/MatchClickRule.h"
#include "rule/bombs/BigExplosionMix.h"
#include "rule/bombs/BombMix.h"
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/bombs/CrossExplosionMix.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/GrayBomb.h"
#include "rule/bombs/IMixableChipMix.h"
#include "tests/rule/bombs/BombFixture.h"

namespace bomb_test {
namespace {

class BombMixTest : public BombTest {
 protected:
  // Runs a mix of two placed bombs the way the tap rule does: emitted at the centre, prepared
  // with the higher-priority bomb first, activated, and waited for. The seconds it took.
  float RunMix(const std::string& mixName, IChip* first, IChip* second, int2 centre) {
    Slot* at = Slot::HasSlot(centre);
    auto* mix = Content::Emit<IChipMix>(mixName);
    EXPECT_NE(mix, nullptr);
    if (!mix) return -1;
    engine::Ref<IChipMix> alive(mix);
    mix->transform()->SetPosition(at->transform()->position());
    mix->Prepare(first, second, centre);
    mix->Activate();
    int frames = 0;
    while (alive.IsPresent() && frames < 600) {
      EXPECT_FALSE(ISlotContent::gravityLockers.empty());
      Frames(1);
      ++frames;
    }
    EXPECT_FALSE(alive.IsPresent()) << mixName << " never finished";
    return float(frames) * kFrame;
  }
};

struct MixCase {
  const char* first;
  const char* second;
  const char* mix;     // the mix template serving the pair
  int remainingChips;  // plain chips left on a 7 x 7 board with the pair at (3,3) and (4,3)
};

TEST_F(BombMixTest, EachPairOfAreaAndLineBombsExplodesAsItsMixSays) {
  const MixCase cases[] = {
      // Two area bombs: everything within two steps of the centre (a 5 x 5 square; the board
      // is 7 wide, so the columns 1..5 and rows 1..5).
      {"GrayBomb", "GrayBomb", "BigExplosionMix", 49 - 25},
      // Area and line bombs: three rows and three columns through the centre.
      {"GrayBomb", "CrossGrayBomb", "CrossBigExplosionMix", 49 - (3 * 7 + 3 * 7 - 9)},
      // Two line bombs: the row and the column through the centre.
      {"CrossGrayBomb", "CrossGrayBomb", "CrossExplosionMix", 49 - 13},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.mix);
    TearDown();
    SetUp();
    Board(7, 7);
    auto* a = Place<IChip>(c.first, 3, 3);
    auto* b = Place<IChip>(c.second, 4, 3);
    ASSERT_TRUE(a && b);
    Seconds(0.5f);
    const int scoreBefore = SessionInfo::current->score;
    RunMix(c.mix, a, b, {3, 3});
    Seconds(1.f);
    // Only the bombs' own rewards and the chips they hit reach the score (a bomb hit by the mix
    // is the partner, which the mix already holds).
    auto chips = PlainChips();
    const int destroyedChips = 49 - 2 - int(chips.size());
    EXPECT_EQ(int(chips.size()), c.remainingChips);
    EXPECT_EQ(SessionInfo::current->score - scoreBefore,
              dynamic_cast<IDestroyable*>(Template(c.first))->destroyReward() +
                  dynamic_cast<IDestroyable*>(Template(c.second))->destroyReward() + 10 * destroyedChips);
    EXPECT_EQ(ILiveContent::Count<IChipMix>(), 0);
    EXPECT_EQ(ILiveContent::Count<GrayBomb>() + ILiveContent::Count<CrossGrayBomb>(), 0);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  }
}

TEST_F(BombMixTest, BigExplosionHitsRingByRingAndShowsItsScoreAtTheEnd) {
  Board(7, 7);
  auto* a = Place<IChip>("GrayBomb", 3, 3);
  auto* b = Place<IChip>("GrayBomb", 3, 4);
  Seconds(0.5f);
  const float took = RunMix("BigExplosionMix", a, b, {3, 3});
  // Three rings (0, 1, 2) 0.1 s apart, the score after the last pause.
  EXPECT_NEAR(took, 0.3f, 0.05f);
  auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(explosions[0].group.size(), 25u);
}

TEST_F(BombMixTest, LightningWithAnotherBombTurnsItsTargetsIntoThatBomb) {
  struct Case {
    const char* partner;
    ItemID mixId;
  };
  for (const Case& c :
       {Case{"GrayBomb", ItemID::IMixableChipMix_Bomb}, Case{"CrossGrayBomb", ItemID::IMixableChipMix_Rocket}}) {
    SCOPED_TRACE(c.partner);
    TearDown();
    SetUp();
    Board(6, 6);
    const ItemColor color = ColorAt(5, 5);
    std::vector<int2> targets;
    for (int2 p : PlainChips())
      if (ColorAt(p.x, p.y) == color && !(p == int2(0, 0)) && !(p == int2(1, 0))) targets.push_back(p);
    auto* lightning = Place<ColoredNodeBomb>("LightningBomb", 0, 0, color);
    auto* partner = Place<IChip>(c.partner, 1, 0);
    Seconds(0.5f);
    SessionInfo::current->achievedItemList.clear();

    int madeBombs = 0;
    auto* mix = Content::Emit<IMixableChipMix>(std::string(c.partner) == "GrayBomb" ? "IMixableChipMix_Bomb"
                                                                                    : "IMixableChipMix_Rocket");
    ASSERT_NE(mix, nullptr);
    engine::Ref<IChipMix> alive(mix);
    mix->Prepare(lightning, partner, {0, 0});
    EXPECT_EQ(mix->firstChip.get(), static_cast<IChip*>(lightning));
    EXPECT_EQ(mix->itemID, c.mixId);
    mix->Activate();
    // While the strikes arrive the struck chips become copies of the partner bomb.
    for (int f = 0; f < 180 && alive.IsPresent(); ++f) {
      Frames(1);
      int bombs = 0;
      for (int2 p : targets)
        if (auto* s = Slot::HasSlot(p); s && dynamic_cast<IBomb*>(s->chip())) ++bombs;
      madeBombs = std::max(madeBombs, bombs);
    }
    EXPECT_FALSE(alive.IsPresent());
    EXPECT_EQ(madeBombs, int(targets.size()));
    EXPECT_EQ(SessionInfo::current->achievedItemList.front(), c.mixId);
    Seconds(3.f);
    // Every copy went off in its turn.
    EXPECT_EQ(LiveBombs(), 0);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  }
}

TEST_F(BombMixTest, EqualMixingPrioritiesLetTheSecondChipRun) {
  Board(4, 4);
  auto* first = Place<ColoredNodeBomb>("LightningBomb", 0, 0, ColorAt(3, 3));
  auto* second = Place<ColoredNodeBomb>("LightningBomb", 1, 0, ColorAt(3, 3));
  auto* mix = Content::Emit<IMixableChipMix>(std::string("IMixableChipMix_Bomb"));
  mix->Prepare(first, second, {0, 0});
  EXPECT_EQ(mix->firstChip.get(), static_cast<IChip*>(second));
  EXPECT_EQ(mix->secondChip.get(), static_cast<IChip*>(first));
  mix->Kill();
}

TEST_F(BombMixTest, APairTableEntryThatCannotWorkIsRefusedAtLoad) {
  auto chip = [](const char* name) { return engine::Ref<IChip>(Content::GetTemplate<IChip>(name)); };
  auto mix = [](const char* name) { return engine::Ref<IChipMix>(Content::GetTemplate<IChipMix>(name)); };
  std::vector<BombMix> table = {
      {chip("LightningBomb"), chip("GrayBomb"), mix("IMixableChipMix_Bomb")},
      {chip("GrayBomb"), chip("CrossGrayBomb"), mix("IMixableChipMix_Rocket")},  // no mixable bomb
      {chip("GrayBomb"), chip("GrayBomb"), engine::Ref<IChipMix>()},             // no mix
      {chip("CrossGrayBomb"), chip("GrayBomb"), mix("CrossBigExplosionMix")},
  };
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  auto kept = BombMix::Refuse(table, "MatchClickRule");
  engine::Log::SetSink({});
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].mix.get(), table[0].mix.get());
  EXPECT_EQ(kept[1].mix.get(), table[3].mix.get());
  EXPECT_EQ(errors.size(), 2u);
  // Looked up by item identifier in either order.
  EXPECT_EQ(BombMix::Find(kept, Template<IChip>("GrayBomb"), Template<IChip>("CrossGrayBomb")), &kept[1]);
  EXPECT_EQ(BombMix::Find(kept, Template<IChip>("CrossGrayBomb"), Template<IChip>("CrossGrayBomb")), nullptr);
}

TEST_F(BombMixTest, AMixThatCannotRunStillFinishesAndFreesTheBoard) {
  Board(4, 4);
  auto* a = Place<IChip>("GrayBomb", 0, 0);
  auto* b = Place<IChip>("CrossGrayBomb", 1, 0);
  Seconds(0.5f);
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  const float took = RunMix("IMixableChipMix_Rocket", a, b, {0, 0});
  engine::Log::SetSink({});
  EXPECT_LT(took, 0.2f);
  EXPECT_EQ(LiveBombs(), 0);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

}  // namespace
}  // namespace bomb_test

namespace bomb_test {
namespace {

// Through the tap rule: a tapped bomb touching another one mixes as the rule's pair table says.
class TappedBombPairTest : public BombTest {};

TEST_F(TappedBombPairTest, AnAreaBombTappedNextToALineBombClearsThreeRowsAndThreeColumns) {
  Board(7, 7);
  auto* rule = dynamic_cast<MatchClickRule*>(SessionInfo::current->rule.get());
  ASSERT_NE(rule, nullptr);
  ASSERT_EQ(rule->bombMixes.size(), 6u);  // every pair of the three bombs has its mix
  Place<IChip>("GrayBomb", 3, 3);
  Place<IChip>("CrossGrayBomb", 4, 3);
  Seconds(0.5f);
  rule->mode = PlayingMode::Wait;
  const int moves = SessionInfo::current->GetMovesCount();
  rule->Match(Slot::HasSlot(4, 3));
  for (int f = 0; f < 600 && rule->isRunningMatchRoutine; ++f) Frames(1);
  EXPECT_FALSE(rule->isRunningMatchRoutine);
  Seconds(1.f);
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves - 1);
  auto chips = PlainChips();
  EXPECT_EQ(int(chips.size()), 49 - 33);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 7; ++y) {
      // Centred on the tapped slot (4, 3).
      const bool crossed = (x >= 3 && x <= 5) || (y >= 2 && y <= 4);
      EXPECT_EQ(Has(chips, int2(x, y)), !crossed) << x << "," << y;
    }
  EXPECT_EQ(LiveBombs(), 0);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

}  // namespace
}  // namespace bomb_test
