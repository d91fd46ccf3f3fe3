// The tap rule's reading of the board: groups, bomb clusters, combinations, the move search and
// the start colours, on small boards laid out by hand; and the refusal of rule tables that
// cannot work when the rule's template loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/contents/ISlotModifier.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/bombs/IBomb.h"
#include "tests/board/BoardFixture.h"

namespace {

using board_test::BoardTest;

// A chip that never joins a group as a neighbour.
struct StickyChip : SimpleChip, ICanNotMerge {};
// A modifier that keeps its slot out of groups.
struct Web : ISlotModifier, ICanNotMerge {
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};
// A bomb of a given rank.
struct RankedBomb : IChip, IBomb {
  int priority = 0;
  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("priority", &RankedBomb::priority)});
  }
  void Explode() override {}
  int GetCombinePriority() override { return priority; }
  int destroyReward() override { return 100; }
  engine::Routine Destroying() override { co_await engine::NextFrame(); }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

constexpr ItemColor R = ItemColor::Red, G = ItemColor::Green, B = ItemColor::Blue, U = ItemColor::Universal;

class TapRuleGroups : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::ComponentRegistry::Register<StickyChip>("TestStickyChip");
    engine::ComponentRegistry::Register<Web>("TestWeb");
    engine::ComponentRegistry::Register<RankedBomb>("TestRankedBomb");
    engine::ComponentRegistry::Register<MatchClickRule>("MatchClickRule");
    for (const char* json :
         {R"({"name":"StickyChip","components":[{"type":"TestStickyChip","color":"Red"}]})",
          R"({"name":"Web","components":[{"type":"TestWeb"}]})",
          R"({"name":"LineBomb","components":[{"type":"TestRankedBomb","priority":2,"itemID":18}]})",
          R"({"name":"AreaBomb","components":[{"type":"TestRankedBomb","priority":3,"itemID":19}]})",
          R"({"name":"FlowerBomb","components":[{"type":"TestRankedBomb","priority":10,"itemID":20}]})"})
      Content::main()->cItems.push_back({engine::TemplateLibrary::LoadText(json, "test.json"), ""});
    Content::main()->Initialize();
  }

  // Lays out rows of colours, top row first ('.' leaves the slot without a chip).
  void Layout(const std::vector<std::string>& rows) {
    const int height = int(rows.size()), width = int(rows.front().size());
    MakeFullBoard(width, height);
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x) {
        const int y = height - 1 - row;
        switch (rows[size_t(row)][size_t(x)]) {
          case 'R':
            PutChip({x, y}, R);
            break;
          case 'G':
            PutChip({x, y}, G);
            break;
          case 'B':
            PutChip({x, y}, B);
            break;
          case 'U':
            PutChip({x, y}, U);
            break;
          case 'S':
            Put<StickyChip>("StickyChip", {x, y});
            break;
          case 'l':
            Put<RankedBomb>("LineBomb", {x, y});
            break;
          case 'a':
            Put<RankedBomb>("AreaBomb", {x, y});
            break;
          case 'f':
            Put<RankedBomb>("FlowerBomb", {x, y});
            break;
          default:
            break;
        }
      }
  }

  static std::vector<int2> Group(int x, int y) {
    std::vector<Slot*> all;
    MatchClickRule::Matcher(all, At(x, y));
    return Positions(all);
  }
  static std::vector<int2> Positions(const std::vector<Slot*>& slots) {
    std::vector<int2> out;
    for (Slot* s : slots) out.push_back(s->position);
    return out;
  }
  static std::vector<ISlotContent*> Contents(const std::vector<int2>& cells) {
    std::vector<ISlotContent*> out;
    for (int2 p : cells) out.push_back(At(p.x, p.y)->GetCurrentContent());
    return out;
  }
  bool AnyMoves() {
    auto* tap = engine::GameObject::Create("Tap")->AddComponent<MatchClickRule>();
    return tap->IsThereAnyMoves();
  }

  // The board's groups as FindMoves gives them, by position.
  static std::vector<std::vector<int2>> FoundGroups() {
    std::vector<std::vector<int2>> out;
    for (const auto& g : MatchClickRule::FindMoves()) out.push_back(Positions(g));
    return out;
  }
  // The same, slot by slot: the candidates are the active slots whose content is coloured and
  // free to merge in a slot without a web; the group of the first candidate left takes its
  // slots out of the candidates and is kept when it holds two or more.
  static std::vector<std::vector<int2>> SlotBySlotGroups() {
    std::vector<Slot*> candidates;
    for (const auto& [pos, ref] : Slot::allActive) {
      Slot* s = ref.get();
      ISlotContent* c = s ? s->GetCurrentContent() : nullptr;
      if (!c || !c->colored() || dynamic_cast<ICanNotMerge*>(c)) continue;
      if (s->CheckModifier([](ISlotModifier* m) { return dynamic_cast<ICanNotMerge*>(m) != nullptr; })) continue;
      candidates.push_back(s);
    }
    std::vector<std::vector<int2>> out;
    while (!candidates.empty()) {
      std::vector<Slot*> group;
      MatchClickRule::Matcher(group, candidates.front());
      std::erase_if(candidates, [&](Slot* s) { return std::find(group.begin(), group.end(), s) != group.end(); });
      if (group.size() > 1) out.push_back(Positions(group));
    }
    return out;
  }
  // Forgets the board: the next layout is made of new slots.
  static void DropBoard() {
    Slot::all.clear();
    Slot::allActive.clear();
  }
};

TEST_F(TapRuleGroups, GroupsSpreadOverStraightNeighboursOfOneColorInDiscoveryOrder) {
  Layout({"GBR", "BRR", "RRG"});
  // The tapped slot first, then depth first: (1,0) is reached from (0,0), (1,1) from (1,0) ...
  EXPECT_EQ(Group(0, 0), (std::vector<int2>{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}));
  EXPECT_EQ(Group(0, 2).size(), 1u) << "a lone chip is a group of one";
  EXPECT_EQ(Group(1, 2).size(), 1u) << "diagonal chips of the colour never join";
}

TEST_F(TapRuleGroups, FallingDestroyedOrInactiveChipsStopTheFlood) {
  Layout({"RRR"});
  At(1, 0)->chip()->falling = true;
  EXPECT_EQ(Group(0, 0), (std::vector<int2>{{0, 0}})) << "falling";
  At(1, 0)->chip()->falling = false;
  At(1, 0)->chip()->SetDestroying(true);
  EXPECT_EQ(Group(0, 0), (std::vector<int2>{{0, 0}})) << "being destroyed";
  At(1, 0)->chip()->SetDestroying(false);
  At(1, 0)->isActiveSlot = false;
  EXPECT_EQ(Group(0, 0), (std::vector<int2>{{0, 0}})) << "inactive slot";
  At(1, 0)->isActiveSlot = true;
  EXPECT_EQ(Group(0, 0).size(), 3u);
}

TEST_F(TapRuleGroups, UniversalChipJoinsAnyColorAndTheGroupGoesOnBeyondIt) {
  Layout({"RUB"});
  EXPECT_EQ(Group(0, 0), (std::vector<int2>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(Group(2, 0), (std::vector<int2>{{2, 0}, {1, 0}, {0, 0}}));
}

TEST_F(TapRuleGroups, CanNotMergeKeepsContentAndSlotsOutOfGroups) {
  Layout({"RSR", "RRR"});
  // The sticky chip is red, but no group spreads into it.
  EXPECT_EQ(Group(0, 1), (std::vector<int2>{{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  // A web over (1,0) splits the bottom row.
  Put<Web>("Web", {1, 0});
  EXPECT_EQ(Group(0, 1), (std::vector<int2>{{0, 1}, {0, 0}}));
  EXPECT_EQ(Group(1, 0), (std::vector<int2>{{1, 0}}));
  EXPECT_EQ(MatchClickRule::FindMoves().size(), 2u) << "(0,1)+(0,0) and (2,0)+(2,1); the web slot is no candidate";
}

TEST_F(TapRuleGroups, FindMovesGivesEveryGroupOfTwoOrMoreOnce) {
  Layout({"RRG", "BGG", "BRB"});
  const auto groups = MatchClickRule::FindMoves();
  ASSERT_EQ(groups.size(), 3u);
  std::vector<size_t> sizes;
  for (const auto& g : groups) sizes.push_back(g.size());
  // In the order of the board from each group's first slot: the blue pair at (0,0), the reds at
  // (0,2), the greens at (1,1); the lone red (1,0) and blue (2,0) are no move.
  EXPECT_EQ(Positions(groups[0]), (std::vector<int2>{{0, 0}, {0, 1}}));
  EXPECT_EQ(Positions(groups[1]), (std::vector<int2>{{0, 2}, {1, 2}}));
  EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 3}));
}

// FindMoves keeps its own copy of the board's links between searches, and the tap's search reads
// the slots it reaches on that copy: every change of the board, of the links or of the played
// slots must show in the next search of either.
TEST_F(TapRuleGroups, FindMovesFollowsTheSlotBySlotSearchWhileTheBoardChanges) {
  Layout({"RRGBU", "RGGBB", "BRSGR", "BBRRG"});
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {{"as laid out", [] {}},
                                   {"a chip falls", [] { At(0, 3)->chip()->falling = true; }},
                                   {"a chip is being destroyed", [] { At(2, 2)->chip()->SetDestroying(true); }},
                                   {"a chip is repainted", [] { ISlotContent::Repaint(At(2, 0)->chip(), B); }},
                                   {"a slot leaves play", [] { At(1, 0)->isActiveSlot = false; }},
                                   {"the slot is back in play", [] { At(1, 0)->isActiveSlot = true; }},
                                   {"a slot leaves the played window",
                                    [] {
                                      At(4, 2)->isActiveSlot = false;
                                      Slot::allActive.erase(int2(4, 2));
                                    }},
                                   {"a wall cuts a link",
                                    [] {
                                      At(0, 0)->nearSlot.Set(Side::Right, nullptr);
                                      At(1, 0)->nearSlot.Set(Side::Left, nullptr);
                                      At(0, 0)->CulculateFallingSlot();
                                      At(1, 0)->CulculateFallingSlot();
                                    }},
                                   {"a web covers a slot",
                                    [this] {
                                      Put<Web>("Web", {3, 3});
                                    }},
                                   {"a chip is killed", [] { At(0, 0)->chip()->Kill(); }},
                                   {"a universal chip comes", [this] {
                                      At(2, 1)->chip()->Kill();
                                      PutChip({2, 1}, U);
                                    }}};
  std::vector<std::vector<int2>> before;
  for (const Step& step : steps) {
    step.change();
    // The tap's search reads only the slots it reaches: asked first, it must see the change
    // without a read of the whole board before it.
    const auto tapped = SlotBySlotGroups();
    const auto found = FoundGroups();
    EXPECT_EQ(found, tapped) << step.what;
    EXPECT_NE(found, before) << step.what << " changes the groups";
    before = found;
  }

  // Another board in place of this one.
  DropBoard();
  Layout({"GGR", "RGR"});
  EXPECT_EQ(FoundGroups(), SlotBySlotGroups());
  EXPECT_EQ(FoundGroups(), (std::vector<std::vector<int2>>{{{0, 1}, {1, 1}, {1, 0}}, {{2, 0}, {2, 1}}}));
}

TEST_F(TapRuleGroups, FindMovesFollowsTheSlotBySlotSearchOnSeededBoards) {
  const char kinds[] = "RRRGGGBBBUS.";
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SeedRandomStreams(seed);
    DropBoard();
    const int width = engine::Random::Range(2, 9), height = engine::Random::Range(2, 9);
    std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
    for (std::string& row : rows)
      for (char& c : row) c = kinds[engine::Random::Range(0, int(sizeof kinds) - 1)];
    Layout(rows);
    // Some chips in the air, some slots out of play.
    for (const auto& [pos, ref] : Slot::all) {
      Slot* s = ref.get();
      if (engine::Random::Range(0, 10) == 0 && s->chip()) s->chip()->falling = true;
      if (engine::Random::Range(0, 12) == 0) s->isActiveSlot = false;
    }
    const auto tapped = SlotBySlotGroups();
    EXPECT_EQ(FoundGroups(), tapped) << "seed " << seed;
  }
}

TEST_F(TapRuleGroups, CombinationTestsCountSpansAndOrientation) {
  Layout({"RRRR", "RRGG"});
  const std::vector<int2> row{{0, 1}, {1, 1}, {2, 1}, {3, 1}};
  const std::vector<int2> square{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  struct Case {
    const char* what;
    std::vector<int2> cells;
    int minCount, minV, minH;
    bool vert, suitable;
  };
  const Case cases[] = {
      {"a row of four with the default spans", row, 4, 1, 1, false, false},
      {"a row of four, spans 0 and 3, wide", row, 4, 0, 3, false, true},
      {"a row of four, too few", row, 5, 0, 0, false, false},
      {"a square, tall wanted", square, 4, 1, 0, true, true},
      {"a square, wide wanted", square, 4, 1, 0, false, false},
      {"a square, equal spans", square, 4, 1, 1, false, true},
      {"a row, tall wanted", row, 4, 0, 1, true, false},
  };
  for (const Case& c : cases) {
    MatchClickRule::Combination combination;
    combination.minCount = c.minCount;
    combination.minVCount = c.minV;
    combination.minHCount = c.minH;
    combination.vert = c.vert;
    EXPECT_EQ(combination.IsSuitable(Contents(c.cells)), c.suitable) << c.what;
  }
}

TEST_F(TapRuleGroups, MovesNeedTwoTouchingMatchingChipsOrABomb) {
  Layout({"RGR", "GRG"});
  EXPECT_FALSE(AnyMoves());
  Put<RankedBomb>("LineBomb", {1, 1});
  EXPECT_TRUE(AnyMoves()) << "a bomb can always be tapped";
}

TEST_F(TapRuleGroups, AMatchingNeighbourOutsideThePlayedWindowCountsAsAMove) {
  Layout({"RG", "RB"});
  EXPECT_TRUE(AnyMoves());
  // (0,1) leaves the played window: the pair still counts, as the move search looks at every
  // neighbour that exists.
  At(0, 1)->isActiveSlot = false;
  Slot::allActive.erase(int2(0, 1));
  EXPECT_TRUE(AnyMoves());
  At(0, 1)->chip()->Kill();
  PutChip({0, 1}, B);
  EXPECT_FALSE(AnyMoves()) << "a blue (0,1) touches no blue; the blue (1,0) is diagonal";
}

TEST_F(TapRuleGroups, StickyContentGivesNoMoves) {
  Layout({"SS", "SS"});
  EXPECT_FALSE(AnyMoves());
  At(0, 0)->chip()->Kill();
  PutChip({0, 0}, R);
  EXPECT_FALSE(AnyMoves()) << "a red chip beside sticky red ones";
  At(1, 0)->chip()->Kill();
  PutChip({1, 0}, U);
  EXPECT_TRUE(AnyMoves());
}

TEST_F(TapRuleGroups, BombClustersComeInPriorityOrder) {
  Layout({"lRa", "fGG"});
  std::vector<Slot*> cluster;
  MatchClickRule::BombMatcher(cluster, At(2, 1));
  EXPECT_TRUE(cluster.empty()) << "a lone bomb has no cluster";

  cluster.clear();
  MatchClickRule::BombMatcher(cluster, At(0, 1));
  MatchClickRule::SortByPriority(cluster);
  // The line bomb tapped next to the flower bomb: the flower bomb comes first.
  EXPECT_EQ(Positions(cluster), (std::vector<int2>{{0, 0}, {0, 1}}));
}

TEST_F(TapRuleGroups, StartColors) {
  Layout({"R"});
  auto* tap = engine::GameObject::Create("Tap")->AddComponent<MatchClickRule>();
  using Type = LevelRule::GenerationType;
  const std::map<Side, ItemColor> allRed{{Side::Left, R}, {Side::Top, R}, {Side::TopRight, G}};
  EXPECT_FALSE(tap->ColorGeneration({R, G}, allRed, Type::EvenFinal).has_value());
  // Candidates are the colours that match no straight neighbour (a diagonal green does not count).
  EXPECT_EQ(tap->ColorGeneration({R, G, B}, allRed, Type::AllUnkonwn), (std::vector<ItemColor>{G, B}));
  const std::map<Side, ItemColor> red{{Side::Left, R}, {Side::Top, R}};
  EXPECT_EQ(tap->ColorGeneration({}, red, Type::EvenSlots), (std::vector<ItemColor>{R}));
  EXPECT_EQ(tap->ColorGeneration({}, {}, Type::OddSlots), (std::vector<ItemColor>{R}));
}

TEST_F(TapRuleGroups, RuleTemplateRefusesCombinationsThatCannotMakeABomb) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  engine::GameObject* templ =
      engine::TemplateLibrary::LoadText(R"({"name":"TapRule","components":[{"type":"MatchClickRule",
      "combinations":[{"bomb":"@FlowerBomb","minCount":9},{"bomb":"@SimpleChip","minCount":7},{"minCount":5},
                      {"bomb":"@LineBomb","minCount":5}]}]})",
                                        "TapRule.json");
  engine::Log::SetSink({});
  auto* rule = templ->GetComponent<MatchClickRule>();
  ASSERT_NE(rule, nullptr);
  ASSERT_EQ(rule->combinations.size(), 2u);
  EXPECT_EQ(rule->combinations[0].bomb->gameObject()->name, "FlowerBomb");
  EXPECT_EQ(rule->combinations[1].bomb->gameObject()->name, "LineBomb");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("TapRule.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("combinations[1] refused: \"SimpleChip\" is not a bomb"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("combinations[2] refused: the bomb template is missing"), std::string::npos) << errors[1];
}

}  // namespace
