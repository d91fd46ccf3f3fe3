// A long level keeps a bounded number of objects: destroyed chips and bombs are parked in their
// pools and taken again, clean, for the pieces that fall in after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "board/contents/SimpleChip.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "kit/values/PlayRandom.h"
#include "rule/bombs/IBomb.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/GameSceneLevelFixture.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

class PoolReuse : public morvi_test::GameSceneLevelTest {
 protected:
  // The pools grow to the most pieces and effects a play needs at once. This seed's play meets
  // its biggest need inside the first hundred moves, so that anything the second hundred adds
  // is growth; in another play the first line bomb may go off near the end, and the pools of
  // its effects fill then.
  PoolReuse() : GameSceneLevelTest(7, "pool-reuse") {}
  // One greedy move, tapped as the runner taps (again when a tap started nothing); false when
  // none could be made.
  bool Move() {
    const int moves = game->session()->GetMovesCount();
    int sinceTap = 12;
    for (int i = 0; i < 2400 && game->session()->GetMovesCount() == moves; ++i, ++sinceTap) {
      if (sinceTap >= 12 && game->ReadyForTap()) {
        const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
        if (!at || !game->Tap(*at)) return false;
        sinceTap = 0;
      }
      game->Step();
    }
    return game->session()->GetMovesCount() < moves;
  }
};

// Objects that stand for what is on the board now, not for what the pools hold: the bombs
// lying in slots (they go for good, never into a pool) and the highlights shown on groups.
// How many there are after a move depends on the play, so they are left out of the bound.
size_t Subtree(const engine::Transform* t) {
  size_t n = 1;
  for (const engine::Transform* child : t->children()) n += Subtree(child);
  return n;
}
size_t BoardStateObjects() {
  size_t n = 0;
  for (const auto& [at, slot] : Slot::all)
    if (slot && slot->chip() && dynamic_cast<IBomb*>(slot->chip())) n += Subtree(slot->chip()->transform());
  for (const engine::GameObject* o : engine::World::Get().objects())
    if (o->name == "FxHighLight" && o->activeInHierarchy()) ++n;
  return n;
}

// 7 x 7 with generators, 200 moves, a star score no play reaches.
std::string LongLevel() {
  std::string text = tap_test::Design(
      7, 7, [](int x, int y) { return (x * 3 + y * 2) % 5; },
      "star1=\"900000000\" star2=\"950000000\" star3=\"990000000\"");
  const std::string moves = "moves=\"25\"";
  text.replace(text.find(moves), moves.size(), "moves=\"200\"");
  return text;
}

TEST_F(PoolReuse, ALevelOfTwoHundredMovesHoldsABoundedNumberOfObjects) {
  Start(LongLevel());
  ASSERT_EQ(game->session()->GetMovesCount(), 200);
  std::vector<size_t> objects;  // after every move
  while (game->session()->GetMovesCount() > 0 && game->mode() != PlayingMode::YouLose) {
    ASSERT_TRUE(Move()) << "move " << objects.size() + 1 << " in mode " << int(game->mode()) << ", moves left "
                        << game->session()->GetMovesCount();
    objects.push_back(engine::World::Get().objectCount() - BoardStateObjects());
  }
  ASSERT_EQ(objects.size(), 200u);
  // Beside the scene, the templates (all built by the first move) and the board, what play adds
  // is a few dozen parked pieces and effects.
  const size_t most = *std::max_element(objects.begin(), objects.end());
  EXPECT_LE(most, objects.front() + 120u);
  // After the first moves the pools hold enough: the second hundred moves make no more.
  const size_t firstHundred = *std::max_element(objects.begin(), objects.begin() + 100);
  EXPECT_LE(*std::max_element(objects.begin() + 100, objects.end()), firstHundred + 10) << "objects keep growing";
}

TEST_F(PoolReuse, APieceTakenAgainIsACleanCopyOfItsTemplate) {
  Start(tap_test::ThreeInARow());
  for (int i = 0; i < 1200 && !game->ReadyForTap(); ++i) game->Step();
  ASSERT_TRUE(game->ReadyForTap());
  // The group of three goes; the chips that fall in for it are the parked ones.
  std::vector<engine::Ref<SimpleChip>> gone;
  for (int x = 0; x < 3; ++x)
    gone.emplace_back(Slot::HasSlot({x, 0})->chip() ? dynamic_cast<SimpleChip*>(Slot::HasSlot({x, 0})->chip())
                                                    : nullptr);
  for (auto& g : gone) ASSERT_TRUE(g);
  ASSERT_TRUE(Move());
  for (int i = 0; i < 600 && !game->ReadyForTap(); ++i) game->Step();
  int reused = 0;
  for (auto& g : gone) {
    SimpleChip* chip = g.get();
    ASSERT_NE(chip, nullptr) << "a parked chip stays alive";
    if (!chip->gameObject()->activeSelf()) continue;
    ++reused;
    Slot* at = chip->slot.get();
    ASSERT_NE(at, nullptr) << "a reused chip stands in a slot";
    EXPECT_EQ(at->chip(), chip);
    EXPECT_EQ(chip->gameObject()->name, "SimpleChip");
    EXPECT_FALSE(chip->falling);
    EXPECT_FALSE(chip->destroying());
    EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(chip->color())) << "it was painted for its new place";
    EXPECT_EQ(chip->transform()->localScale, chip->original()->transform()->localScale);
    EXPECT_NE(std::find_if(ILiveContent::all().begin(), ILiveContent::all().end(),
                           [&](const engine::Ref<ILiveContent>& r) { return r.get() == chip; }),
              ILiveContent::all().end())
        << "it is live again";
  }
  EXPECT_EQ(reused, 3) << "the three chips that fall in are the three destroyed";
}

}  // namespace
