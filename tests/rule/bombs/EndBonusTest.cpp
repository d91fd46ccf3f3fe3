// The end-of-level bonus played through the game's level scene: a design whose goal one tap
// completes, the tap injected at the slot's screen point, then real frames until the session ends.
// Every bomb the bonus places is seen the frame it lands, with the time and the moves left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"
#include "rule/bombs/BombsBonus.h"
#include "rule/bombs/IBomb.h"
#include "rule/effects/Fx_BombBonus.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

using PM = PlayingMode;
constexpr float kFrame = GameSceneLevel::kFrameTime;

// A board of plain chips with a touching pair of colour 0 at (0, 0) and (1, 0); the pair's 20
// points reach the third star, so the tap on it completes the goal. No other pair touches, but on
// a board of one row, where nothing refills, the chips from (2, 0) on hold one more pair so that
// the board keeps a move after the tap.
std::string PairDesign(int width, int height, int moves, bool generators) {
  std::string text = tap_test::Design(
      width, height,
      [height](int x, int y) {
        if (y == 0 && x < 2) return 0;
        if (height == 1) return x < 4 ? 1 : 2;
        return 1 + (x + 2 * y) % 4;
      },
      "star1=\"5\" star2=\"10\" star3=\"20\"");
  auto replace = [&text](const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replace("moves=\"25\"", "moves=\"" + std::to_string(moves) + "\"");
  if (!generators) replace("<c name=\"Generator\" type=\"2\" />", "");
  return text;
}

struct BonusCase {
  const char* name;
  int width, height;
  bool generators;
  // A moves counter tagged in the scene: the bombs come by projectile.
  bool movesCounter;
  // The bonus template has no bomb kinds.
  bool noBombKinds;
  // An area bomb stands at (4, 2) before the tap: special content, never a target, set off too.
  bool presetBomb;
  size_t bombs;            // bombs placed
  int movesLeft;           // at the win
  std::vector<PM> ending;  // the modes from the first goal check on
};

// Cases print by name in test messages.
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class EndBonus : public morvi_test::WorldTest, public testing::WithParamInterface<BonusCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("end-bonus") + "/prefs.db");
    SeedRandomStreams(11);
  }
  void TearDown() override {
    game.reset();
    ObjectTag::objects.erase("MovesCounter");
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }

  std::unique_ptr<GameSceneLevel> game;
};

TEST_P(EndBonus, MovesLeftBecomeBombsThatAllGoOffAndTheLevelIsWon) {
  const BonusCase c = GetParam();
  game = std::make_unique<GameSceneLevel>();
  ASSERT_TRUE(game->ok()) << game->errors.front();
  // The scene's HUD has a moves counter; the test places its own, or none.
  ObjectTag::objects.erase("MovesCounter");
  if (c.movesCounter) {
    auto* counter = engine::GameObject::Create("MovesCounter");
    counter->transform()->SetPosition({-3, 9, 0});
    auto* tag = counter->AddComponent<ObjectTag>();
    tag->tag = "MovesCounter";
    tag->Add();
  }
  if (c.noBombKinds)
    if (auto* bonus = Content::GetTemplate<BombsBonus>(std::function<bool(BombsBonus*)>{})) bonus->bombTypes.clear();
  ASSERT_TRUE(game->StartText(PairDesign(c.width, c.height, 6, c.generators), "test")) << game->errors.front();
  for (int i = 0; i * kFrame < 30 && !game->ReadyForTap(); ++i) game->Step();
  ASSERT_TRUE(game->ReadyForTap());

  // What the bonus does, as it happens.
  std::vector<PM> modes;
  // The slots holding a plain chip when the bonus began: the only ones a bomb may go to.
  std::set<const Slot*> plainAtBonus;
  size_t bombsAtWin = 99;
  int movesAtWin = -1;
  int explosions = 0;
  Project::onPlayingModeChanged.Add([&](PM m) {
    modes.push_back(m);
    if (m == PM::Bonus && plainAtBonus.empty())
      for (const auto& [p, ref] : Slot::allActive)
        if (ref.IsPresent() && dynamic_cast<IDefaultSlotContent*>(ref->chip())) plainAtBonus.insert(ref.get());
    if (m != PM::YouWin) return;
    bombsAtWin = BombsBonus::FindPowerups().size();
    movesAtWin = SessionInfo::current->GetMovesCount();
  });
  Project::onSlotContentDestroyed.Add([&](ISlotContent* content) {
    if (dynamic_cast<IBomb*>(content)) ++explosions;
  });
  struct Placed {
    const ISlotContent* bomb;
    double time;
    bool onAPlainChip;
  };
  std::vector<Placed> placed;
  if (c.presetBomb) {
    ISlotContent* bomb = FieldAssistant::main()->Add(Content::GetTemplate<IChip>(std::function<bool(IChip*)>(
                                                         [](IChip* t) { return t->gameObject()->name == "GrayBomb"; })),
                                                     Slot::HasSlot(4, 2), ItemColor::Unknown, false);
    ASSERT_TRUE(bomb);
    placed.push_back({bomb, 0, false});
  }

  bool sawProjectile = false;
  ASSERT_TRUE(game->Tap({0, 0}));
  for (int i = 0; i * kFrame < 60 && game->mode() != PM::NA; ++i) {
    if (ILiveContent::Contains<Fx_BombBonus>()) sawProjectile = true;
    if (explosions == 0)
      for (IBomb* b : BombsBonus::FindPowerups()) {
        auto* content = dynamic_cast<ISlotContent*>(b);
        if (std::any_of(placed.begin(), placed.end(), [content](const Placed& p) { return p.bomb == content; }))
          continue;
        placed.push_back({content, engine::Time::time, plainAtBonus.count(content->slot.get()) == 1});
      }
    game->Step();
  }
  ASSERT_EQ(game->mode(), PM::NA) << "the level did not end";

  const auto first = std::find(modes.begin(), modes.end(), PM::TargetChecking);
  EXPECT_EQ(std::vector<PM>(first, modes.end()), c.ending);
  if (c.presetBomb) placed.erase(placed.begin());
  EXPECT_EQ(placed.size(), c.bombs);
  EXPECT_EQ(movesAtWin, c.movesLeft);
  EXPECT_EQ(sawProjectile, c.movesCounter && c.bombs > 0) << "the bombs come by projectile only from a moves counter";
  for (size_t i = 1; i < placed.size(); ++i) {
    const double gap = placed[i].time - placed[i - 1].time;
    EXPECT_GE(gap, BombsBonus::kWait - 1e-4) << "bomb " << i;
    EXPECT_LE(gap, BombsBonus::kWait + kFrame + 1e-4) << "bomb " << i;
  }
  for (const Placed& p : placed) EXPECT_TRUE(p.onAPlainChip) << "a bomb only replaces a plain chip";
  EXPECT_EQ(explosions, int(c.bombs) + (c.presetBomb ? 1 : 0)) << "every bomb goes off once";
  EXPECT_EQ(bombsAtWin, 0u) << "no bomb is left on the board at the win";
  EXPECT_EQ(game->result, "Level complete!");
}

// From the goal check that the tap completes: one pass places the bombs and sets them off, then
// gravity and the checks lead back to the bonus, which ends the level once no move is left.
const std::vector<PM> kOnePass = {PM::TargetChecking, PM::Bonus, PM::Gravity, PM::Shuffle,
                                  PM::TargetChecking, PM::Bonus, PM::YouWin};

INSTANTIATE_TEST_SUITE_P(
    Cases, EndBonus,
    testing::Values(
        // 5 moves left and 20 plain chips: 5 bombs, by projectile from the moves counter or at once.
        BonusCase{"by_projectile", 5, 4, true, true, false, false, 5, 0, kOnePass},
        BonusCase{"without_moves_counter", 5, 4, true, false, false, false, 5, 0, kOnePass},
        // A bomb already on the board is not a target; it goes off with the new ones.
        BonusCase{"bomb_on_the_board", 5, 4, true, false, false, true, 5, 0, kOnePass},
        // 5 moves left and 3 plain chips, nothing to refill: 3 bombs; the next pass finds neither a
        // chip nor a bomb and the level is won with 2 moves left.
        BonusCase{"fewer_chips_than_moves",
                  5,
                  1,
                  false,
                  false,
                  false,
                  false,
                  3,
                  2,
                  {PM::TargetChecking, PM::Bonus, PM::Gravity, PM::Shuffle, PM::TargetChecking, PM::Bonus, PM::Gravity,
                   PM::Shuffle, PM::TargetChecking, PM::Bonus, PM::YouWin}},
        // A bonus without bomb kinds is complete at once.
        BonusCase{"no_bomb_kinds", 5, 4, true, true, true, false, 0, 5, {PM::TargetChecking, PM::Bonus, PM::YouWin}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
