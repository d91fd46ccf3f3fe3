// The tap rule played through the player's input path: the level scene of the game, a design
// loaded and built, taps injected at the slots' screen points and real frames stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/sim/LevelRun.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotModifier.h"
#include "board/session/FieldAssistant.h"
#include "board/session/ILevelShell.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/TextRenderer.h"
#include "kit/content/Content.h"
#include "kit/pool/PoolManager.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/bombs/IBomb.h"
#include "rule/bombs/IChipMix.h"
#include "rule/effects/ScoreEffect.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/GameSceneLevelFixture.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

// Length of one Step in game seconds. The loops below multiply it by their frame count, so their
// limits are game time, not real time.
constexpr float kFrame = GameSceneLevel::kFrameTime;

// Drives one level scene through its public input. Start builds the scene, Tap queues an input and
// Step advances a frame, so a test reads the effects of a tap only after stepping. session() and
// rule() dereference what the game holds and need a started level.
class TapPlay : public morvi_test::GameSceneLevelTest {
 protected:
  TapPlay() : GameSceneLevelTest(5, "tap-play") {}

  // A fresh scene playing the design, stepped until the rule waits for the first tap.
  void Start(const std::string& design) {
    GameSceneLevelTest::Start(design);
    // A fatal assertion in the base Start leaves only that function, so it is checked here before
    // a scene that may not exist is stepped.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(UntilWait()) << "the level never waited for a tap";
  }
  // Steps until the rule takes a tap; false after `seconds`.
  bool UntilWait(float seconds = 30) {
    // Readiness is tested before each step, so a rule that already waits costs no frame and the
    // board stays as it was.
    for (int i = 0; i * kFrame < seconds; ++i) {
      if (game->ReadyForTap()) return true;
      game->Step();
    }
    return false;
  }
  // Steps until the board has settled after a tap: back in Wait, nothing falling or empty.
  bool Settle() {
    // These frames run without a check. Right after a tap the board can still look at rest, and
    // the loop below would then return before the chips have begun to react.
    for (int i = 0; i < 60; ++i) game->Step();
    for (int i = 0; i * kFrame < 30; ++i) {
      if (game->ReadyForTap() && !IChipPhysic::IsAnyChipFalling() && !SlotGenerator::IsAnyGeneratorSlotEmpty())
        return true;
      game->Step();
    }
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  // Taps and steps until the tap has been taken (the input goes in at the next frame).
  void TapAndStep(int x, int y, int frames = 2) {
    // A refused tap fails the test, but the assertion leaves only this helper; the caller's next
    // lines still run.
    ASSERT_TRUE(game->Tap({x, y}));
    Frames(frames);
  }

  static IChip* ChipAt(int x, int y) {
    // Gives null both for a position without a slot and for a slot whose chip is gone, so callers
    // need one test only.
    Slot* s = Slot::HasSlot(x, y);
    return s && engine::IsPresent(s->chip()) ? s->chip() : nullptr;
  }
  SessionInfo& session() { return *game->session(); }
  LevelRule& rule() { return *game->rule(); }
  // Without a pool there can be no markers, so that case counts as 0.
  static size_t Markers() { return PoolManager::HasMain() ? PoolManager::main()->listSuggestion.size() : 0; }
};

TEST_F(TapPlay, TappingAGroupOfThreeDestroysItSpendsOneMoveAndShowsItsScore) {
  Start(tap_test::ThreeInARow());
  const int moves = session().GetMovesCount();
  const int date = rule().matchDate;
  const int score = session().score;
  // Held as Ref, not as raw pointers, because the chips may be gone by the time they are looked at
  // again after the tap.
  const engine::Ref<IChip> group[] = {ChipAt(0, 0), ChipAt(1, 0), ChipAt(2, 0)};
  const engine::Ref<IChip> neighbour = ChipAt(3, 0);
  for (const auto& c : group) ASSERT_TRUE(c);

  // The tap hits the middle chip, so the group has to spread to both sides to reach (0,0) and
  // (2,0).
  TapAndStep(1, 0);
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
  EXPECT_EQ(rule().matchDate, date + 1);
  EXPECT_EQ(rule().usedMoveVrome, 1);
  EXPECT_EQ(session().score, score + 30) << "three plain chips of 10";
  // Two frames after the tap a chip may be gone already or still be playing its destruction; both
  // count as destroyed.
  for (const auto& c : group) EXPECT_TRUE(!c.IsPresent() || c->destroying());
  EXPECT_TRUE(neighbour.IsPresent() && !neighbour->destroying()) << "the neighbour of another colour stays";

  // The sum floats over the tapped slot.
  bool shown = false;
  const engine::Vector3 at = Slot::HasSlot(1, 0)->transform()->position();
  for (ScoreEffect* label : ILiveContent::GetAll<ScoreEffect>()) {
    const engine::Vector3 p = label->transform()->position();
    // Only x and y are compared, with a small tolerance, so the label may lie at another depth
    // than the slot.
    if (label->label && label->label->text == "30" && std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.y - at.y) < 1e-3f)
      shown = true;
  }
  EXPECT_TRUE(shown) << "no score label \"30\" over slot (1, 0)";

  // The chips above fall, the generators refill, and the rule waits with a move on the board.
  ASSERT_TRUE(Settle());
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      IChip* chip = ChipAt(x, y);
      ASSERT_NE(chip, nullptr) << "slot (" << x << ", " << y << ") is empty";
      EXPECT_FALSE(chip->falling);
      // Exactly zero, with no tolerance: a chip that has landed must sit on its slot without any
      // offset left from the fall.
      EXPECT_EQ(chip->transform()->localPosition, engine::Vector3::zero());
    }
  EXPECT_EQ(rule().mode, PlayingMode::Wait);
  EXPECT_TRUE(rule().IsThereAnyMoves());
  EXPECT_EQ(session().GetMovesCount(), moves - 1) << "the refill spends nothing";
}

TEST_F(TapPlay, TappingALoneChipSpendsNothing) {
  Start(tap_test::ThreeInARow());
  const int moves = session().GetMovesCount();
  const int date = rule().matchDate;
  // (4,0) has design colour 4. Its neighbours are (3,0) with colour 3 and (4,1) with (4 + 2) % 5 =
  // 1, so its group is the chip alone.
  const engine::Ref<IChip> lone = ChipAt(4, 0);
  // Thirty frames instead of two, so that a late reaction would show as well.
  TapAndStep(4, 0, 30);
  EXPECT_EQ(session().GetMovesCount(), moves);
  EXPECT_EQ(rule().matchDate, date);
  EXPECT_EQ(rule().usedMoveVrome, 0);
  EXPECT_EQ(rule().mode, PlayingMode::Wait);
  EXPECT_TRUE(lone.IsPresent() && !lone->destroying() && ChipAt(4, 0) == lone.get());
}

TEST_F(TapPlay, AGroupAsLargeAsACombinationLeavesItsBombOnTheTappedSlot) {
  struct Case {
    int size;
    const char* bomb;  // empty: none
  };
  // The sizes bracket the steps of the table: 4 gives nothing, 5 and 6 the same bomb, 7 the next.
  // 8 is not covered, so the step to the last bomb is only known to lie above 7. 9 fills the whole
  // bottom row.
  const Case cases[] = {{4, ""}, {5, "CrossGrayBomb"}, {6, "CrossGrayBomb"}, {7, "GrayBomb"}, {9, "LightningBomb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("a row of " + std::to_string(c.size));
    Start(tap_test::RowOf(c.size));
    const int moves = session().GetMovesCount();
    // Read before the tap, while the group's own chip still lies in the slot.
    const ItemColor color = Slot::HasSlot(0, 0)->color();
    TapAndStep(0, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(session().GetMovesCount(), moves - 1);
    int bombs = 0;
    // Counts over the whole board, so a second bomb or one left on another slot is noticed too.
    // (0,0) is in the bottom row, so a bomb made there has nowhere to fall.
    for (const auto& [pos, ref] : Slot::all)
      if (ref && dynamic_cast<IBomb*>(ref->chip())) ++bombs;
    IChip* left = ChipAt(0, 0);
    ASSERT_NE(left, nullptr);
    // With no bomb expected, the chip found at (0,0) is one that fell in to fill the gap.
    if (!*c.bomb) {
      EXPECT_EQ(bombs, 0);
      continue;
    }
    EXPECT_EQ(bombs, 1);
    EXPECT_TRUE(dynamic_cast<IBomb*>(left)) << left->gameObject()->name;
    EXPECT_EQ(left->gameObject()->name, c.bomb);
    if (auto* lightning = dynamic_cast<ColoredNodeBomb*>(left)) {
      EXPECT_EQ(lightning->color(), color) << "the group's colour";
    }
    ASSERT_FALSE(SessionInfo::current->createItemList.empty());
    EXPECT_EQ(SessionInfo::current->createItemList.back(), left->itemID);
  }
}

TEST_F(TapPlay, ATappedBombGoesOffForOneMoveWithoutAdvancingTheBoardCounter) {
  Start(tap_test::RowOf(5));
  TapAndStep(0, 0);
  ASSERT_TRUE(Settle());
  const engine::Ref<IChip> bomb = ChipAt(0, 0);
  ASSERT_TRUE(bomb && dynamic_cast<IBomb*>(bomb.get()));
  // The baselines are taken after the first tap, which spent a move of its own to make the bomb.
  // What changes from here on belongs to the bomb's tap alone.
  const int moves = session().GetMovesCount();
  const int date = rule().matchDate;
  const int used = rule().usedMoveVrome;
  TapAndStep(0, 0);
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
  EXPECT_EQ(rule().usedMoveVrome, used + 1);
  EXPECT_FALSE(MatchClickRule::matching) << "a lone bomb holds Matching by its gravity lock, not the flag";
  ASSERT_TRUE(Settle());
  // The bomb counts as gone when its object is gone, when it is being destroyed or when it no
  // longer has a slot.
  EXPECT_FALSE(bomb.IsPresent() && !bomb->destroying() && bomb->slot.IsPresent()) << "the bomb is still on the board";
  EXPECT_EQ(rule().matchDate, date);
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
}

TEST_F(TapPlay, HintMarkersAppearFiveSecondsAfterWaitAndNeverWhenATapComesFirst) {
  Start(tap_test::ThreeInARow());
  // Alone with the board: nothing for just under 5 s, then the group is marked.
  for (int i = 0; i * kFrame < 4.9f; ++i) {
    ASSERT_EQ(Markers(), 0u) << "a marker after " << i * kFrame << " s";
    game->Step();
  }
  // 4.9 s and 0.3 s make about 5.2 s, so the 5 s mark falls between the last check for no markers
  // and this one.
  Frames(int(0.3f / kFrame));
  EXPECT_EQ(Markers(), 3u) << "the three chips of the only group";

  // Start again and tap after 2 s: no marker until 5 s after the next wait.
  Start(tap_test::ThreeInARow());
  Frames(int(2 / kFrame));
  ASSERT_EQ(Markers(), 0u);
  ASSERT_TRUE(game->Tap({1, 0}));
  int frame = 0;
  // The first frames are not asked for readiness, since the rule may still report the wait from
  // before the tap. The loop ends at the second wait or after 30 s.
  for (; frame * kFrame < 30 && !(frame > 10 && game->ReadyForTap()); ++frame) {
    ASSERT_EQ(Markers(), 0u) << "a marker " << frame * kFrame << " s after the tap";
    game->Step();
  }
  // By the end of this loop at least 2 + 4.9 = 6.9 s have passed since the first wait, so a hint
  // timer that the tap did not restart would show here.
  for (int i = 0; i * kFrame < 4.9f; ++i) {
    ASSERT_EQ(Markers(), 0u) << "a marker " << i * kFrame << " s after the second wait";
    game->Step();
  }
}

}  // namespace

namespace {

// The board groups as the slot-by-slot group search gives them, candidate by candidate.
std::vector<std::vector<Slot*>> GroupsBySlotSearch() {
  std::vector<Slot*> candidates;
  for (const auto& [pos, ref] : Slot::allActive) {
    Slot* s = ref.get();
    ISlotContent* content = s ? s->GetCurrentContent() : nullptr;
    if (!content || !content->colored() || dynamic_cast<ICanNotMerge*>(content)) continue;
    if (s->CheckModifier([](ISlotModifier* m) { return dynamic_cast<ICanNotMerge*>(m) != nullptr; })) continue;
    candidates.push_back(s);
  }
  std::vector<std::vector<Slot*>> groups;
  // Matcher puts the starting slot into the group, so each round removes at least one candidate
  // and the loop ends. Single chips are removed as well but not kept.
  while (!candidates.empty()) {
    std::vector<Slot*> group;
    MatchClickRule::Matcher(group, candidates.front());
    std::erase_if(candidates, [&](Slot* s) { return std::find(group.begin(), group.end(), s) != group.end(); });
    if (group.size() > 1) groups.push_back(group);
  }
  return groups;
}

TEST_F(TapPlay, TheBoardSearchFindsTheGroupsOfTheSlotSearchOnEveryShippedLevel) {
  for (const char* set : {"Zumbrel", "Levels"})
    for (int number = 1; number <= 14; ++number) {
      SCOPED_TRACE(std::string(set) + " level " + std::to_string(number));
      // The order matters: the old scene goes before the world is reset, and the random streams
      // are seeded before the new scene draws from them. The same seed each time keeps a level's
      // run independent of the levels before it.
      game.reset();
      GameSceneLevel::ResetWorld();
      SeedRandomStreams(9);
      game = std::make_unique<GameSceneLevel>();
      if (!game->StartLevel(number, set)) continue;
      // Every board the greedy bot sees in its first ten taps.
      for (int taps = 0; taps < 10 && UntilWait(); ++taps) {
        const auto fast = MatchClickRule::FindMoves();
        const auto slow = GroupsBySlotSearch();
        // Compares slot pointers in sequence, so the order of the groups and of the slots within
        // each must agree, not just their members.
        if (fast != slow) {
          auto describe = [](const std::vector<std::vector<Slot*>>& groups) {
            std::string text;
            for (const auto& g : groups) {
              text += "{";
              for (Slot* s : g) {
                text += s->position.ToString();
                // A falling SimpleChip with colour value 2 prints as SimpleChip#2F; a D at the end
                // marks content being destroyed.
                for (ISlotContent* c : s->Content())
                  text += " " + c->gameObject()->name +
                          (c->colored() ? "#" + std::to_string(int(c->colored()->color())) : "") +
                          (dynamic_cast<IChip*>(c) && static_cast<IChip*>(c)->falling ? "F" : "") +
                          (c->destroying() ? "D" : "");
                text += "; ";
              }
              text += "}\n";
            }
            return text;
          };
          FAIL() << "board search:\n" << describe(fast) << "slot search:\n" << describe(slow);
        }
        const auto at = sim::ChooseTap(sim::Bot::greedy);
        // Without a tap to choose, this level is done and the loop goes on with the next one.
        if (!at) break;
        game->Tap(*at);
        Frames(3);
      }
    }
}

}  // namespace

namespace {

TEST_F(TapPlay, TwoTouchingBombsMixForOneMoveAndOneBoardChange) {
  Start(tap_test::ThreeInARow());
  // An area bomb and a line bomb side by side on the settled board.
  FieldAssistant* field = FieldAssistant::main();
  ASSERT_NE(field->Add(Content::GetTemplate<IChip>("GrayBomb"), Slot::HasSlot(3, 2), ItemColor::Unknown, false),
            nullptr);
  ASSERT_NE(field->Add(Content::GetTemplate<IChip>("CrossGrayBomb"), Slot::HasSlot(4, 2), ItemColor::Unknown, false),
            nullptr);
  // Lets the two added bombs come to rest before the Ref handles and baselines are taken.
  Frames(60);
  ASSERT_TRUE(game->ReadyForTap());
  const engine::Ref<IChip> area = ChipAt(3, 2), line = ChipAt(4, 2);
  const int moves = session().GetMovesCount();
  const int date = rule().matchDate;
  TapAndStep(4, 2);
  EXPECT_TRUE(MatchClickRule::matching) << "the pull of the line bomb towards the tapped slot runs";
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
  bool mixed = false;
  // The mix may live for only a few frames, so it is looked for before every step; a single look
  // after Settle could miss it.
  for (int i = 0; i < 120 && !mixed; ++i) {
    mixed =
        ILiveContent::Contains<IChipMix>([](IChipMix* m) { return m->gameObject()->name == "CrossBigExplosionMix"; });
    game->Step();
  }
  EXPECT_TRUE(mixed) << "the table's mix of an area and a line bomb";
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(MatchClickRule::matching);
  EXPECT_EQ(session().GetMovesCount(), moves - 1);
  // Unlike a lone bomb, which leaves matchDate alone, a mix advances it by one.
  EXPECT_EQ(rule().matchDate, date + 1);
  EXPECT_EQ(rule().usedMoveVrome, 1);
  EXPECT_FALSE(area.IsPresent() && area->slot.IsPresent() && !area->destroying());
  EXPECT_FALSE(line.IsPresent() && line->slot.IsPresent() && !line->destroying());
}

}  // namespace
