// What the tap rule marks on a waiting board: the highlight of touching bombs (one effect per bomb,
// taken away when they are set off) and, on each chip of a group that would make a bomb, the
// icon of that bomb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/view/SlotHighlight.h"
#include "engine/PlayerPrefs.h"
#include "kit/content/Content.h"
#include "kit/ui/SpriteHelper.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/GameSceneLevelFixture.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

// Steps until the rule waits for a tap on a full board at rest.
bool Settle(GameSceneLevel& game) {
  for (int i = 0; i < 60; ++i) game.Step();
  for (int i = 0; i < 1800; ++i) {
    if (game.ReadyForTap() && !IChipPhysic::IsAnyChipFalling() && !SlotGenerator::IsAnyGeneratorSlotEmpty())
      return true;
    game.Step();
  }
  return false;
}

class BombHighlight : public morvi_test::GameSceneLevelTest {
 protected:
  BombHighlight() : GameSceneLevelTest(5, "bomb-highlight") {}
  void SetUp() override {
    GameSceneLevelTest::SetUp();
    Start(tap_test::ThreeInARow());
    ASSERT_TRUE(Settle());
  }
  bool Settle() { return ::Settle(*game); }
  MatchClickRule* rule() const { return dynamic_cast<MatchClickRule*>(game->rule()); }
  // The cells under the effects the bomb highlight shows now.
  std::vector<int2> Marked() const {
    std::vector<int2> out;
    SlotHighlight* h = rule()->bombHighlight.get();
    if (!h) return out;
    for (auto& ref : h->listFxHl) {
      engine::GameObject* fx = ref.get();
      if (!fx || !fx->activeInHierarchy()) continue;
      for (auto& [pos, slot] : Slot::all)
        if (slot->transform()->position() == fx->transform()->position()) out.push_back(pos);
    }
    return out;
  }
};

TEST_F(BombHighlight, TouchingBombsAreMarkedAtTheNextWaitAndUnmarkedWhenSetOff) {
  ASSERT_TRUE(rule());
  FieldAssistant* field = FieldAssistant::main();
  // Two touching bombs and a lone one.
  ASSERT_NE(field->Add(Content::GetTemplate<IChip>("GrayBomb"), Slot::HasSlot(3, 3), ItemColor::Unknown, false),
            nullptr);
  ASSERT_NE(field->Add(Content::GetTemplate<IChip>("CrossGrayBomb"), Slot::HasSlot(4, 3), ItemColor::Unknown, false),
            nullptr);
  ASSERT_NE(field->Add(Content::GetTemplate<IChip>("GrayBomb"), Slot::HasSlot(0, 3), ItemColor::Unknown, false),
            nullptr);
  EXPECT_TRUE(Marked().empty()) << "nothing is marked before the rule waits again";

  // A move elsewhere brings the rule back to waiting: the pair is marked, the lone bomb is not.
  ASSERT_TRUE(game->Tap({1, 0}));
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(rule()->bombHighlight.IsPresent());
  SlotHighlight* h = rule()->bombHighlight.get();
  EXPECT_FALSE(h->autohide);
  EXPECT_EQ(h->transform()->parent(), FieldAssistant::main()->sceneFolder.get());
  EXPECT_EQ(Marked(), (std::vector<int2>{{3, 3}, {4, 3}}));

  // Setting the pair off takes the marks away.
  ASSERT_TRUE(game->Tap({4, 3}));
  game->Step();
  EXPECT_TRUE(Marked().empty());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(h->listFxHl.size() + h->poolFxHl.size(), 2u) << "the marks are kept for reuse";
}

TEST_F(BombHighlight, TouchingBombsAreOfferedInTheOrderTheirPairsMeetThem) {
  ASSERT_TRUE(rule());
  FieldAssistant* field = FieldAssistant::main();
  // Chains, an L, a square and a lone bomb on the 5 x 5 board.
  const std::vector<int2> cells{{0, 4}, {1, 4}, {1, 3}, {3, 4}, {4, 4}, {4, 3},
                                {2, 1}, {3, 1}, {3, 2}, {2, 2}, {0, 0}, {4, 0}};
  for (size_t i = 0; i < cells.size(); ++i)
    ASSERT_NE(field->Add(Content::GetTemplate<IChip>(i % 2 ? "GrayBomb" : "CrossGrayBomb"), Slot::HasSlot(cells[i]),
                         ItemColor::Unknown, false),
              nullptr);
  // Every pair of bombs in the board's order, each bomb kept where the first pair it is in meets it.
  std::vector<int2> bombs, expected;
  for (const auto& [pos, ref] : Slot::allActive)
    if (std::find(cells.begin(), cells.end(), pos) != cells.end()) bombs.push_back(pos);
  auto add = [&expected](int2 p) {
    if (std::find(expected.begin(), expected.end(), p) == expected.end()) expected.push_back(p);
  };
  for (size_t i = 0; i < bombs.size(); ++i)
    for (size_t j = i + 1; j < bombs.size(); ++j)
      if (std::abs(bombs[i].x - bombs[j].x) + std::abs(bombs[i].y - bombs[j].y) == 1) add(bombs[i]), add(bombs[j]);
  ASSERT_EQ(expected.size(), 10u) << "all but the two lone bombs touch another";

  rule()->ShowCombineBombHelper();
  EXPECT_EQ(rule()->bombSuggestion, expected);
}

// The icon shown on a chip: the name of its active hint child, or "" when none shows.
std::string IconOn(Slot* slot) {
  ISlotContent* chip = slot ? slot->GetCurrentContent() : nullptr;
  if (!chip) return "?";
  std::string shown;
  for (SpriteHelper* helper : chip->GetComponentsInChildren<SpriteHelper>(true))
    for (auto& info : helper->helperInfos)
      if (info.go && info.go->activeSelf()) shown += info.go->name;
  return shown;
}

struct IconCase {
  int row;           // chips of one colour in the bottom row
  const char* icon;  // what each of them shows
  friend void PrintTo(const IconCase& c, std::ostream* os) { *os << "row of " << c.row << ": \"" << c.icon << '"'; }
};

class BombIcon : public morvi_test::GameSceneLevelTest, public ::testing::WithParamInterface<IconCase> {
 protected:
  BombIcon() : GameSceneLevelTest(3, "bomb-icon") {}
};

TEST_P(BombIcon, EveryChipOfAGroupShowsTheBombItWouldMake) {
  const IconCase c = GetParam();
  Start(tap_test::RowOf(c.row));
  ASSERT_TRUE(Settle(*game));
  for (int x = 0; x < c.row; ++x) EXPECT_EQ(IconOn(Slot::HasSlot(x, 0)), c.icon) << "chip " << x;
  if (c.row < 9) {
    EXPECT_EQ(IconOn(Slot::HasSlot(c.row, 0)), "") << "a chip outside the group";
  }
  EXPECT_EQ(IconOn(Slot::HasSlot(0, 2)), "");
}

INSTANTIATE_TEST_SUITE_P(Groups, BombIcon,
                         ::testing::Values(IconCase{4, ""}, IconCase{5, "HintCrossBomb"}, IconCase{7, "HintGrayBomb"},
                                           IconCase{9, "HintLightningBomb"}),
                         [](const auto& info) { return "row_of_" + std::to_string(info.param.row); });

class BombIconHeld : public morvi_test::GameSceneLevelTest {
 protected:
  BombIconHeld() : GameSceneLevelTest(3, "bomb-icon-held") {}
};

// The rule sets an icon only where it changes: a chip that a pool takes back and hands out again
// in the same place shows its group's icon anew, and chips whose group no longer makes a bomb go
// back to the plain look.
TEST_F(BombIconHeld, FollowsAChipThroughThePoolAndAGroupThatShrinks) {
  Start(tap_test::RowOf(5));
  ASSERT_TRUE(Settle(*game));
  auto* rule = dynamic_cast<MatchClickRule*>(game->rule());
  ASSERT_TRUE(rule);
  for (int x = 0; x < 5; ++x) ASSERT_EQ(IconOn(Slot::HasSlot(x, 0)), "HintCrossBomb") << "chip " << x;

  // The chip in the middle of the row is replaced by one from the pool: the pool puts the plain
  // look on the chip it parks, and hands that same chip out again.
  Slot* middle = Slot::HasSlot(2, 0);
  const engine::Ref<IChip> before = middle->chip();
  ASSERT_NE(FieldAssistant::main()->Add(Content::GetTemplate<IChip>("SimpleChip"), middle, ItemColor::Unknown, false),
            nullptr);
  ASSERT_EQ(middle->chip(), before.get()) << "the pool handed out another chip";
  EXPECT_EQ(IconOn(middle), "");
  rule->ShowHelpers();
  for (int x = 0; x < 5; ++x) EXPECT_EQ(IconOn(Slot::HasSlot(x, 0)), "HintCrossBomb") << "chip " << x;

  // A chip of the row takes a colour of its own: four are left, which make no bomb.
  auto colorAt = [](int x, int y) { return Slot::HasSlot(x, y)->chip()->colored()->color(); };
  ItemColor apart = ItemColor::Unknown;
  for (ItemColor c : ItemColorUtils::physiscalColors)
    if (c != colorAt(3, 0) && c != colorAt(5, 0) && c != colorAt(4, 1)) apart = c;
  ISlotContent::Repaint(Slot::HasSlot(4, 0)->chip(), apart);
  rule->ShowHelpers();
  for (int x = 0; x < 5; ++x) EXPECT_EQ(IconOn(Slot::HasSlot(x, 0)), "") << "chip " << x;
}

}  // namespace
