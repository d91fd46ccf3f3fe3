// Boosters on a real board: the game's own templates, a built field, the runner stepped by frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/ScopedOverlay.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/session/LevelRule.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/ui/ItemCounter.h"
#include "kit/values/PlayRandom.h"
#include "rule/RuleTypes.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BreakSquareBooster.h"
#include "rule/boosters/ExtraMovesBooster.h"
#include "support/FakeLevelShell.h"
#include "tests/board/LevelFixture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class BoosterTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    RegisterRuleTypes();
    LevelTest::SetUp();
    BoosterClicks::Reset();
    BoosterAssistant::prepaid.clear();
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    runner = engine::GameObject::Create("Boosters")->AddComponent<BoosterAssistant>();
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    BeforeBuild();
    Start(Read(Design()));
    Build();
  }
  // The board the test plays on, and what it needs registered before the board is built.
  virtual std::string Design() const { return level_test::DesignText(6, 6); }
  virtual void BeforeBuild() {}
  void TearDown() override {
    engine::Log::SetSink({});
    feedback.reset();
    BoosterClicks::Reset();
    BoosterAssistant::prepaid.clear();
    LevelTest::TearDown();
  }

  // Records the position of every slot hit with its score, in hit order.
  void RecordSlotHits() {
    feedback.emplace();
    feedback->passOn = false;
    feedback->onScore = [this](int, engine::Vector3 pos, ItemColor, float) {
      for (auto& [p, s] : Slot::all)
        if (Slot* slot = s.get(); slot && slot->transform()->position() == pos) {
          slotHits.push_back(p);
          return;
        }
      ADD_FAILURE() << "a hit at no slot's position";
    };
  }
  // Starts and ends a run with the frame in which the item is taken.
  void RecordSpending() {
    economy.onChange = [this] { spentAt.push_back(engine::Time::time); };
  }
  // Plays the rule's Booster mode, so that chips fall while a booster asks for Gravity.
  static void PlayInBoosterMode() {
    SessionInfo::current->isPlaying = true;
    SessionInfo::current->rule->mode = PlayingMode::Booster;
  }
  static bool AnyChipFalling() {
    return ILiveContent::Contains<IChip>([](IChip* c) { return c->falling; });
  }

  static void SetCount(ItemID id, int n) { CurrentUser::main()->inventory.Set(id, n); }
  static int Count(ItemID id) { return CurrentUser::main()->Item(id); }
  static IBooster* Template(const std::string& name) { return Content::GetTemplate<IBooster>(name); }
  static void Frames(int n) { engine::World::Get().Run(n, kFrame); }

  engine::RoutineHandle RunOne(IBooster* templ) {
    return runner->StartCoroutine(runner->Run(engine::Ref<IBooster>(templ)), "Run");
  }
  // Steps until the run ends; false when it did not end within `seconds`.
  static bool Finish(const engine::RoutineHandle& run, float seconds = 20) {
    for (int i = 0; i * kFrame < seconds && run.IsRunning(); ++i) engine::World::Get().Step(kFrame);
    return !run.IsRunning();
  }
  bool Logged(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  morvi_test::FakeBoosterEconomy economy;
  BoosterAssistant* runner = nullptr;
  std::vector<std::string> logs;
  std::vector<int2> slotHits;
  std::vector<double> spentAt;
  std::optional<ScopedOverlay> feedback;
};

// Slot records of a grid given top row first: digits are plain chips of that design colour, '#'
// a red block with no chip.
std::string Grid(const std::vector<std::string>& rows) {
  std::string text;
  const int height = int(rows.size());
  for (int x = 0; x < int(rows.front().size()); ++x)
    for (int y = 0; y < height; ++y) {
      const char cell = rows[size_t(height - 1 - y)][size_t(x)];
      if (cell == '#')
        text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
                ")\"><c name=\"RedBlock\" type=\"1\" /></slot>\n";
      else text += level_test::ChipSlot(x, y, cell - '0');
    }
  return text;
}

// The runner: the zero-count guard, queue order, prepaid start boosters and the run's end state.
TEST_F(BoosterTest, MultipleUseWithNoItemIsSkippedWithShowStore) {
  SetCount(ItemID::BreakSquareBooster, 0);
  auto run = RunOne(Template("BreakSquareBooster"));
  ASSERT_TRUE(Finish(run, 1));
  EXPECT_TRUE(Logged("Show Store 0"));
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
  EXPECT_FALSE(runner->isRunning);
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 0);
}

TEST_F(BoosterTest, TwoQueuedBoostersRunInQueueOrderAndLeaveNothingBehind) {
  SetCount(ItemID::extramoves, 1);
  SetCount(ItemID::paint, 1);
  const int moves = SessionInfo::current->GetMovesCount();
  // The rule's Booster mode runs the queue through its hook, one entry after the other.
  std::vector<engine::Ref<IBooster>> queue{engine::Ref<IBooster>(Template("ExtraMovesBooster")),
                                           engine::Ref<IBooster>(Template("PaintBooster"))};
  auto all = [&queue]() -> engine::Routine {
    for (auto& entry : queue) {
      engine::Routine one = IBoosterRunner::Current()->Run(entry);
      co_await std::move(one);
    }
  };
  auto run = runner->StartCoroutine(all(), "Queue");
  ASSERT_TRUE(Finish(run));
  EXPECT_EQ(SessionInfo::current->achievedItemList, (std::vector<ItemID>{ItemID::extramoves, ItemID::paint}));
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves + 5);
  EXPECT_EQ(Count(ItemID::extramoves), 0);
  EXPECT_EQ(Count(ItemID::paint), 0);
  Frames(2);
  // Finished boosters are removed, not kept until the board goes.
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
  EXPECT_FALSE(runner->isRunning);
  EXPECT_FALSE(runner->currentLogic.IsPresent());
  EXPECT_FALSE(runner->boosterMode.has_value());
}

TEST_F(BoosterTest, SingleUseCountsNeverGoBelowZero) {
  // Not paid for and none left: it does not act.
  SetCount(ItemID::extramoves, 0);
  const int moves = SessionInfo::current->GetMovesCount();
  auto run = RunOne(Template("ExtraMovesBooster"));
  ASSERT_TRUE(Finish(run, 1));
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves);
  EXPECT_EQ(Count(ItemID::extramoves), 0);

  // Paid for in the start-booster popup: it acts and is not charged again.
  SetCount(ItemID::extramoves, 2);
  BoosterAssistant::QueuePrepaid(Template("ExtraMovesBooster"));
  auto paid = RunOne(Template("ExtraMovesBooster"));
  ASSERT_TRUE(Finish(paid));
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves + 5);
  EXPECT_EQ(Count(ItemID::extramoves), 2);
  EXPECT_TRUE(BoosterAssistant::prepaid.empty());
}

TEST_F(BoosterTest, SpendingMoreThanTheCountIsRefused) {
  SetCount(ItemID::paint, 0);
  EXPECT_FALSE(IBoosterEconomy::Get().SaveItems(ItemID::paint, -1, "BoosterUsed", "GameScene"));
  EXPECT_EQ(Count(ItemID::paint), 0);
  SetCount(ItemID::paint, 1);
  EXPECT_TRUE(IBoosterEconomy::Get().SaveItems(ItemID::paint, -1, "BoosterUsed", "GameScene"));
  EXPECT_EQ(Count(ItemID::paint), 0);
}

TEST_F(BoosterTest, SurpriseSpendsItsOwnItemAndRunsOneInnerBooster) {
  SetCount(ItemID::surprise, 1);
  SetCount(ItemID::extramoves, 1);
  SetCount(ItemID::paint, 1);
  auto run = RunOne(Template("SurpriseBooster"));
  ASSERT_TRUE(Finish(run));
  EXPECT_EQ(Count(ItemID::surprise), 0);
  EXPECT_EQ(Count(ItemID::extramoves) + Count(ItemID::paint), 1);
  ASSERT_EQ(SessionInfo::current->achievedItemList.size(), 2u);
  EXPECT_EQ(SessionInfo::current->achievedItemList[0], ItemID::surprise);
  Frames(2);
  // The inner booster goes with the surprise.
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
}

// The bar: templates in name order; a button queues, dequeues, or offers to buy at count 0.
TEST_F(BoosterTest, BarListsInLevelBoostersByNameAndButtonsQueueOrOfferToBuy) {
  std::vector<std::string> names;
  for (IBooster* b : BoosterPanel::Templates(BoosterPanel::Type::MultipleUse)) names.push_back(b->gameObject()->name);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "BreakSquareBooster"), names.end());
  for (IBooster* b : BoosterPanel::Templates(BoosterPanel::Type::SingleUse))
    EXPECT_NE(dynamic_cast<ISingleUseBooster*>(b), nullptr);

  engine::GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  auto* go = engine::GameObject::Create("Button");
  auto* label = engine::GameObject::Create("Count", go->transform())->AddComponent<engine::Label>();
  auto* empty = engine::GameObject::Create("Empty", go->transform());
  auto* button = go->AddComponent<BoosterButton>();
  button->counter = label;
  button->nullCounter = empty;
  IBooster* hammer = Template("BreakNChips");
  auto& queue = SessionInfo::current->SelectedBoosters;

  SetCount(ItemID::BreakNChips, 0);
  button->SetTemplate(hammer);
  EXPECT_TRUE(empty->activeSelf());
  EXPECT_FALSE(label->gameObject()->activeSelf());
  button->OnClick();
  EXPECT_TRUE(queue.empty());
  EXPECT_TRUE(economy.Called("PopupBuyItem BreakNChips 3"));

  SetCount(ItemID::BreakNChips, 3);
  ItemCounter::RefreshAll();
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_EQ(label->text, "3");
  button->OnClick();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].get(), hammer);
  button->OnClick();
  EXPECT_TRUE(queue.empty());
  // Taps while a booster runs are ignored.
  runner->isRunning = true;
  button->OnClick();
  EXPECT_TRUE(queue.empty());
  runner->isRunning = false;
}

// The 3x3 booster: aim, accept, one hit context over the square, one item after the effect.
struct SquareCase {
  int x, y, hits;
};
class SquareBoosterTest : public BoosterTest, public testing::WithParamInterface<SquareCase> {};

TEST_P(SquareBoosterTest, HitsTheSquareWithOneContext) {
  const SquareCase c = GetParam();
  SetCount(ItemID::BreakSquareBooster, 2);
  LevelRule* rule = SessionInfo::current->rule.get();
  ASSERT_NE(rule, nullptr);
  const int matchDate = rule->matchDate;
  std::vector<size_t> contexts;
  Project::onHitSolution.Add([&](HitContext* h) {
    if (h->reason == HitReason::BombExplosion) contexts.push_back(h->group.size());
  });
  auto run = RunOne(Template("BreakSquareBooster"));
  Frames(2);
  ASSERT_TRUE(BoosterClicks::clickMode);
  BoosterClicks::Click(Slot::HasSlot(c.x, c.y));
  Frames(2);
  runner->Accept();
  Frames(30);
  EXPECT_FALSE(BoosterClicks::clickMode);
  EXPECT_TRUE(rule->disableClick);
  // Nothing is spent before the effect has ended.
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 2);
  ASSERT_TRUE(Finish(run));
  EXPECT_EQ(contexts, std::vector<size_t>{size_t(c.hits)});
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 1);
  EXPECT_EQ(rule->matchDate, matchDate + 1);
  EXPECT_FALSE(rule->disableClick);
  Frames(2);
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
  EXPECT_FALSE(ILiveContent::Contains<BreakSquareBoosterAnim>());
}

INSTANTIATE_TEST_SUITE_P(CornerEdgeMiddle, SquareBoosterTest,
                         testing::Values(SquareCase{0, 0, 4}, SquareCase{5, 5, 4}, SquareCase{0, 3, 6},
                                         SquareCase{3, 0, 6}, SquareCase{2, 3, 9}));

TEST_F(BoosterTest, RowAndColumnHitsTheRowThenTheColumnAndTheChosenSlotTwice) {
  SetCount(ItemID::BreakCrossLineBooster, 1);
  RecordSlotHits();
  std::vector<std::vector<int2>> passes;
  Project::onHitSolution.Add([&](HitContext* h) {
    std::vector<int2> cells;
    for (auto& s : h->group) cells.push_back(s.get()->position);
    passes.push_back(cells);
  });
  auto run = RunOne(Template("BreakCrossLineBooster"));
  Frames(2);
  BoosterClicks::Click(Slot::HasSlot(2, 3));
  Frames(2);
  runner->Accept();
  ASSERT_TRUE(Finish(run));
  ASSERT_EQ(passes.size(), 2u);
  std::vector<int2> row, column;
  for (int i = 0; i < 6; ++i) {
    row.push_back(int2(i, 3));
    column.push_back(int2(2, i));
  }
  EXPECT_EQ(passes[0], row);
  EXPECT_EQ(passes[1], column);
  // Slot by slot: the row in increasing x, then the column in increasing y; (2, 3) in both.
  std::vector<int2> order = row;
  order.insert(order.end(), column.begin(), column.end());
  EXPECT_EQ(slotHits, order);
  EXPECT_EQ(std::count(slotHits.begin(), slotHits.end(), int2(2, 3)), 2);
  EXPECT_FALSE(Logged("animation did not finish"));
  EXPECT_EQ(Count(ItemID::BreakCrossLineBooster), 0);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(BoosterTest, RandomPaintRepaintsAShareOfThePlainChipsInTheChosenColor) {
  SetCount(ItemID::RandomPaintBooster, 1);
  std::vector<std::pair<int2, ItemColor>> before;
  for (auto& [p, s] : Slot::allActive) before.emplace_back(p, s.get()->color());
  auto run = RunOne(Template("RandomPaintBooster"));
  Frames(2);
  BoosterClicks::Click(Slot::HasSlot(1, 1));
  Frames(2);
  runner->Accept();
  ASSERT_TRUE(Finish(run));
  const ItemColor color = Slot::HasSlot(1, 1)->color();
  int changed = 0;
  for (auto& [p, was] : before)
    if (Slot::HasSlot(p)->color() != was) {
      ++changed;
      EXPECT_EQ(Slot::HasSlot(p)->color(), color);
    }
  // 35 other plain chips at 0.1: a run of 3 (some may already have had the colour).
  EXPECT_LE(changed, 3);
  EXPECT_EQ(Count(ItemID::RandomPaintBooster), 0);
}

TEST_F(BoosterTest, HammerAndGloveHitTheTappedSlotAndSpendOneItem) {
  // The rule in Booster mode: chips fall while a booster asks for Gravity.
  SessionInfo::current->isPlaying = true;
  SessionInfo::current->rule->mode = PlayingMode::Booster;
  // The hammer leaves its slot empty (no refill in this mode), so the glove aims elsewhere.
  for (auto [name, x, y] : {std::tuple{"BreakNChips", 4, 1}, std::tuple{"GloveBooster", 1, 4}}) {
    SCOPED_TRACE(name);
    IBooster* templ = Template(name);
    ASSERT_NE(templ, nullptr);
    SetCount(templ->itemID, 1);
    const int matchDate = SessionInfo::current->rule->matchDate;
    auto run = RunOne(templ);
    Frames(2);
    ASSERT_TRUE(BoosterClicks::clickMode);
    engine::Ref<IChip> chip(Slot::HasSlot(x, y)->chip());
    BoosterClicks::Click(Slot::HasSlot(x, y));
    Frames(12);
    runner->Accept();
    ASSERT_TRUE(Finish(run));
    EXPECT_TRUE(!chip.IsPresent() || chip.get()->destroying());
    EXPECT_EQ(Count(templ->itemID), 0);
    EXPECT_EQ(SessionInfo::current->rule->matchDate, matchDate + 1);
    EXPECT_FALSE(BoosterClicks::clickMode);
    Frames(120);
  }
}

TEST_F(BoosterTest, CancelBeforeAcceptSpendsNothing) {
  SetCount(ItemID::BreakSquareBooster, 1);
  int hits = 0;
  Project::onHitSolution.Add([&](HitContext*) { ++hits; });
  auto run = RunOne(Template("BreakSquareBooster"));
  Frames(10);
  runner->Cancel();
  ASSERT_TRUE(Finish(run, 1));
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 1);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(BoosterClicks::clickMode);
  EXPECT_TRUE(SessionInfo::current->achievedItemList.empty());
  // Accept after the cancel reaches nothing.
  runner->Accept();
  Frames(2);
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
}

TEST_F(BoosterTest, AnAnimationThatNeverSignalsDoesNotHangTheBooster) {
  // An animation object whose skeleton has no data never signals: the booster stops waiting after
  // the animation's length (none here) and the margin.
  auto* skeleton = Content::GetTemplate("BreakSquareBoosterAnim")->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  skeleton->skeletonDataAsset = "";
  SetCount(ItemID::BreakSquareBooster, 1);
  auto run = RunOne(Template("BreakSquareBooster"));
  Frames(2);
  runner->Accept();
  const double start = engine::Time::time;
  ASSERT_TRUE(Finish(run, 6));
  EXPECT_TRUE(Logged("animation did not finish"));
  EXPECT_LT(engine::Time::time - start, 2.1 + 0.2);
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 0);
}

TEST_F(BoosterTest, FirstUsePictureShowsOnFiveStartsOnly) {
  const std::string key = BoosterAssistant::TutorialKey(ItemID::BreakNChips);
  EXPECT_EQ(key, "BreakNChipsImageTutorial");
  auto* holder = engine::GameObject::Create("Tutorial");
  runner->Tutorial = holder;
  runner->boosterTutorialImage = {"BreakNChips"};
  for (int i = 0; i < 6; ++i) {
    holder->SetActive(false);
    runner->ShowImageTutorial(ItemID::BreakNChips);
    EXPECT_EQ(holder->activeSelf(), i < 5) << "call " << i + 1;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 6);
  // Cancel with nothing running only hides the picture.
  holder->SetActive(true);
  runner->Cancel();
  EXPECT_FALSE(holder->activeSelf());
}

// Every aimed booster asks for its picture as it starts: shown on the first five starts of an item,
// cancelled ones included, and not on the sixth; the count goes on growing.
TEST_F(BoosterTest, TheFirstFiveStartsOfAnAimedBoosterShowItsPicture) {
  auto* holder = engine::GameObject::Create("Tutorial");
  runner->Tutorial = holder;
  runner->boosterTutorialImage = {"BreakNChips", "BreakSquareBooster", "BreakCrossLineBooster", "RandomPaintBooster"};
  for (const char* name : {"BreakNChips", "BreakSquareBooster", "BreakCrossLineBooster", "RandomPaintBooster"}) {
    SCOPED_TRACE(name);
    IBooster* templ = Template(name);
    ASSERT_NE(templ, nullptr);
    SetCount(templ->itemID, 1);
    for (int start = 1; start <= 6; ++start) {
      holder->SetActive(false);
      auto run = RunOne(templ);
      Frames(2);
      ASSERT_TRUE(BoosterClicks::clickMode);
      EXPECT_EQ(holder->activeSelf(), start <= 5) << "start " << start;
      runner->Cancel();
      EXPECT_FALSE(holder->activeSelf());
      ASSERT_TRUE(Finish(run, 1));
      Frames(1);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BoosterAssistant::TutorialKey(templ->itemID)), 6);
    EXPECT_EQ(Count(templ->itemID), 1);
  }
}

// Random paint on boards of plain chips of one colour with the chosen chip in another: the run is
// `percentOfChips` of the other candidates (fraction dropped), consecutive in board order, painted
// in the chosen chip's colour; the item is spent even when the run is empty.
struct PaintCase {
  int width, height, painted;
};
class RandomPaintTest : public BoosterTest, public testing::WithParamInterface<PaintCase> {
 protected:
  std::string Design() const override {
    const PaintCase c = GetParam();
    std::vector<std::string> rows(size_t(c.height), std::string(size_t(c.width), '1'));
    rows.back()[0] = '0';  // the chip at (0, 0)
    return level_test::DesignText(c.width, c.height, "", Grid(rows));
  }
};

TEST_P(RandomPaintTest, RepaintsAConsecutiveRunOfTheOtherPlainChips) {
  const PaintCase c = GetParam();
  Slot* chosen = Slot::HasSlot(0, 0);
  const ItemColor color = chosen->color();
  std::vector<int2> others;
  for (auto& [p, s] : Slot::allActive)
    if (p != int2(0, 0)) others.push_back(p);
  ASSERT_EQ(int(others.size()), c.width * c.height - 1);
  ASSERT_NE(Slot::HasSlot(others.front())->color(), color);

  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    SeedRandomStreams(seed);
    for (int2 p : others) Slot::HasSlot(p)->Repaint(Slot::HasSlot(others.front())->color());
    SetCount(ItemID::RandomPaintBooster, 1);
    auto run = RunOne(Template("RandomPaintBooster"));
    Frames(2);
    BoosterClicks::Click(chosen);
    Frames(2);
    runner->Accept();
    ASSERT_TRUE(Finish(run));
    std::vector<size_t> painted;
    for (size_t i = 0; i < others.size(); ++i)
      if (Slot::HasSlot(others[i])->color() == color) painted.push_back(i);
    ASSERT_EQ(int(painted.size()), c.painted);
    for (size_t i = 1; i < painted.size(); ++i) EXPECT_EQ(painted[i], painted[0] + i);
    EXPECT_EQ(chosen->color(), color);
    EXPECT_EQ(Count(ItemID::RandomPaintBooster), 0);
    Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(ShareOfCandidates, RandomPaintTest,
                         testing::Values(PaintCase{8, 4, 3},    // 31 others: 3
                                         PaintCase{5, 4, 1},    // 19 others: 1
                                         PaintCase{3, 3, 0}));  // 8 others: none, item still spent

// A red block that keeps no chip and joins no group: its slot is coloured but blocked.
struct RedBlock : IBlock, IColored, ICanNotMerge {
  bool CanItContainChip() override { return false; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
  ItemColor color() const override { return ItemColor::Red; }
  void color(ItemColor) override {}
};

// The tap-to-fire boosters on a board with no move: design colours (x + 2y) mod 4 touch no chip of
// their own colour, and (1, 1) holds a red block.
class TapToFireTest : public BoosterTest {
 protected:
  void BeforeBuild() override {
    engine::ComponentRegistry::Register<RedBlock>("RedBlock");
    Content::main()->cItems.push_back(
        {engine::TemplateLibrary::LoadText(R"({"name":"RedBlock","components":[{"type":"RedBlock"}]})",
                                           "RedBlock.json"),
         ""});
    Content::main()->Initialize();
  }
  std::string Design() const override {
    std::vector<std::string> rows;
    for (int y = 5; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < 6; ++x) row += char('0' + (x + 2 * y) % 4);
      rows.push_back(row);
    }
    rows[4][1] = '#';
    return level_test::DesignText(6, 6, "", Grid(rows));
  }
};

TEST_F(TapToFireTest, TornadoIgnoresABlockedSlotThenLeavesAMoveAndSpendsOnceChipsRest) {
  PlayInBoosterMode();
  RecordSpending();
  LevelRule* rule = SessionInfo::current->rule.get();
  ASSERT_FALSE(rule->IsThereAnyMoves());
  ASSERT_TRUE(ItemColorUtils::IsPhysicalColor(Slot::HasSlot(1, 1)->color()));
  SetCount(ItemID::tornado, 1);
  auto run = RunOne(Template("TornadoBooster"));
  Frames(2);
  ASSERT_TRUE(BoosterClicks::clickMode);
  // The blocked slot is no candidate: nothing happens.
  BoosterClicks::Click(Slot::HasSlot(1, 1));
  Frames(60);
  EXPECT_TRUE(BoosterClicks::clickMode);
  EXPECT_FALSE(runner->boosterMode.has_value());
  EXPECT_FALSE(rule->IsThereAnyMoves());
  EXPECT_TRUE(spentAt.empty());

  BoosterClicks::Click(Slot::HasSlot(3, 3));
  bool fell = false, gravityWhileFalling = true, fallingAtSpend = false;
  while (run.IsRunning() && engine::Time::time < 30) {
    const size_t spent = spentAt.size();
    engine::World::Get().Step(kFrame);
    if (AnyChipFalling()) {
      fell = true;
      gravityWhileFalling = gravityWhileFalling && runner->boosterMode == PlayingMode::Gravity;
    }
    if (spentAt.size() > spent) fallingAtSpend = AnyChipFalling();
  }
  ASSERT_FALSE(run.IsRunning());
  EXPECT_FALSE(BoosterClicks::clickMode);
  EXPECT_TRUE(rule->IsThereAnyMoves());
  EXPECT_TRUE(fell);
  EXPECT_TRUE(gravityWhileFalling);
  ASSERT_EQ(spentAt.size(), 1u);
  EXPECT_FALSE(fallingAtSpend);
  EXPECT_EQ(Count(ItemID::tornado), 0);
  EXPECT_FALSE(runner->boosterMode.has_value());
  // The block stays where it was.
  EXPECT_TRUE(Slot::HasSlot(1, 1)->block.IsPresent());
}

// The bar's Accept fires the tornado, which shuffles the whole board and so needs no aim; the glove
// and the firework need the tapped slot and keep waiting for it.
TEST_F(TapToFireTest, AcceptFiresTheTornadoOnlyWhileTheOthersWaitForTheirTap) {
  PlayInBoosterMode();
  RecordSpending();
  struct Case {
    const char* name;
    ItemID item;
    bool fires;
  };
  for (const Case& c : {Case{"TornadoBooster", ItemID::tornado, true}, Case{"GloveBooster", ItemID::glove, false},
                        Case{"FireworkBooster", ItemID::firework, false}}) {
    SCOPED_TRACE(c.name);
    spentAt.clear();
    SetCount(c.item, 1);
    auto run = RunOne(Template(c.name));
    Frames(2);
    ASSERT_TRUE(BoosterClicks::clickMode);
    runner->Accept();
    Frames(60);
    if (c.fires) {
      ASSERT_TRUE(Finish(run));
      EXPECT_EQ(spentAt.size(), 1u);
      EXPECT_EQ(Count(c.item), 0);
      EXPECT_TRUE(SessionInfo::current->rule->IsThereAnyMoves()) << "the board was shuffled";
    } else {
      EXPECT_TRUE(run.IsRunning());
      EXPECT_TRUE(BoosterClicks::clickMode);
      EXPECT_TRUE(spentAt.empty());
      runner->Cancel();
      ASSERT_TRUE(Finish(run));
      EXPECT_EQ(Count(c.item), 1);
    }
    EXPECT_FALSE(BoosterClicks::clickMode);
    Frames(120);
  }
}

TEST_F(TapToFireTest, FireworkHitsEverySlotOfTheTappedColorAsEachStrikeLands) {
  RecordSlotHits();
  LevelRule* rule = SessionInfo::current->rule.get();
  const int matchDate = rule->matchDate;
  int contexts = 0;
  Project::onHitSolution.Add([&](HitContext*) { ++contexts; });
  SetCount(ItemID::firework, 1);
  const ItemColor color = Slot::HasSlot(2, 2)->color();
  std::vector<int2> targets;
  for (auto& [p, s] : Slot::allActive)
    if (s.get()->color() == color) targets.push_back(p);
  ASSERT_EQ(targets.size(), 9u);

  auto run = RunOne(Template("FireworkBooster"));
  Frames(2);
  BoosterClicks::Click(Slot::HasSlot(2, 2));
  ASSERT_TRUE(Finish(run, 5));
  // The booster ends as the strikes leave: the item is spent and no slot is hit yet.
  EXPECT_EQ(Count(ItemID::firework), 0);
  EXPECT_EQ(rule->matchDate, matchDate + 1);
  EXPECT_TRUE(slotHits.empty());
  EXPECT_FALSE(BoosterClicks::clickMode);

  std::set<size_t> arrivals;
  for (int frame = 0; frame < 300 && slotHits.size() < targets.size(); ++frame) {
    const size_t before = slotHits.size();
    engine::World::Get().Step(kFrame);
    if (slotHits.size() > before) arrivals.insert(size_t(frame));
  }
  std::vector<int2> hit = slotHits, expected = targets;
  auto byPosition = [](int2 a, int2 b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); };
  std::sort(hit.begin(), hit.end(), byPosition);
  std::sort(expected.begin(), expected.end(), byPosition);
  EXPECT_EQ(hit, expected);  // each target once, nothing else
  // Strikes of different lengths land in different frames, each hitting on its own.
  EXPECT_GT(arrivals.size(), 1u);
  EXPECT_EQ(contexts, 0);
  Frames(120);
  EXPECT_EQ(slotHits.size(), targets.size());
}

// Extra moves, before the level and from the bar: a move is sent 0.1 s after the start and then
// every 0.2 s, the item is spent at 1.1 s, and the moves arrive one by one - at once when there is
// nothing to fly from or to, else as each effect lands.
struct MovesCase {
  const char* booster;
  bool flying;
};
class ExtraMovesTest : public BoosterTest, public testing::WithParamInterface<MovesCase> {};

TEST_P(ExtraMovesTest, AddsFiveMovesOneByOneAndSpendsAtOnePointOneSeconds) {
  const MovesCase c = GetParam();
  if (c.flying) {
    // The emitter below the board and the moves counter above it: each move flies 2 s.
    auto tagged = [](const char* tag, engine::Vector3 at) {
      auto* go = engine::GameObject::Create(tag);
      go->transform()->SetPosition(at);
      auto* t = go->AddComponent<ObjectTag>();
      t->tag = tag;
      t->Add();
    };
    tagged("BottomDeep", engine::Vector3(3, -3, 0));
    tagged("MovesCounter", engine::Vector3(3, 9, 0));
  }
  RecordSpending();
  SetCount(ItemID::extramoves, 2);
  const int moves = SessionInfo::current->GetMovesCount();
  const double start = engine::Time::time;
  auto run = RunOne(Template(c.booster));
  std::vector<double> added;
  int movesAtSpend = -1;
  while (run.IsRunning() && engine::Time::time - start < 10) {
    const int before = SessionInfo::current->GetMovesCount();
    engine::World::Get().Step(kFrame);
    const int now = SessionInfo::current->GetMovesCount();
    ASSERT_LE(now - before, 1) << "two moves in one frame";
    if (now > before) added.push_back(engine::Time::time - start);
    if (movesAtSpend < 0 && !spentAt.empty()) movesAtSpend = now - moves;
  }
  ASSERT_FALSE(run.IsRunning());
  ASSERT_EQ(added.size(), 5u);
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves + 5);
  ASSERT_EQ(spentAt.size(), 1u);
  EXPECT_NEAR(spentAt[0] - start, 1.1, 2.5 * kFrame);
  EXPECT_EQ(Count(ItemID::extramoves), 1);
  for (size_t i = 0; i < added.size(); ++i) {
    const double sent = 0.1 + 0.2 * double(i);
    if (c.flying) EXPECT_GT(added[i], sent + 0.5) << "move " << i;
    else EXPECT_NEAR(added[i], sent, 2.5 * kFrame) << "move " << i;
  }
  // Flying moves are still on their way when the item is spent.
  EXPECT_EQ(movesAtSpend, c.flying ? 0 : 5);
}

INSTANTIATE_TEST_SUITE_P(PreLevelAndInLevel, ExtraMovesTest,
                         testing::Values(MovesCase{"ExtraMovesBooster", false}, MovesCase{"ExtraMovesBooster", true},
                                         MovesCase{"ExtraMovesBoosterMulti", false},
                                         MovesCase{"ExtraMovesBoosterMulti", true}),
                         [](const testing::TestParamInfo<MovesCase>& info) {
                           return std::string(info.param.booster) + (info.param.flying ? "Flying" : "AtOnce");
                         });

}  // namespace

namespace {

// The level rule's Booster mode with the runner wired in: the real tap rule plays the level.
class BoosterModeTest : public level_test::LevelTest {
 protected:
  void SetUp() override {
    RegisterRuleTypes();
    LevelTest::SetUp();
    BoosterClicks::Reset();
    BoosterAssistant::prepaid.clear();
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    runner = engine::GameObject::Create("Boosters")->AddComponent<BoosterAssistant>();
    Start(Read(level_test::DesignText(6, 6)));
    Project::onPlayingModeChanged.Add([this](PlayingMode m) { modes.push_back(m); });
  }
  void TearDown() override {
    BoosterClicks::Reset();
    BoosterAssistant::prepaid.clear();
    LevelTest::TearDown();
  }
  static bool RunUntil(const std::function<bool()>& condition, float seconds = 20) {
    for (int frame = 0; frame * kFrame <= seconds; ++frame) {
      if (condition()) return true;
      engine::World::Get().Step(kFrame);
    }
    return condition();
  }
  LevelRule* rule() const { return SessionInfo::current->rule.get(); }
  // The first mode other than Booster recorded after the first Booster, or NA.
  PlayingMode AfterBooster() const {
    auto it = std::find(modes.begin(), modes.end(), PlayingMode::Booster);
    while (it != modes.end() && *it == PlayingMode::Booster) ++it;
    return it == modes.end() ? PlayingMode::NA : *it;
  }

  BoosterAssistant* runner = nullptr;
  std::vector<PlayingMode> modes;
};

TEST_F(BoosterModeTest, StartBoostersRunBeforeTheFirstTapInQueueOrder) {
  CurrentUser::main()->inventory.Set(ItemID::paint, 1);
  const int moves = SessionInfo::current->GetMovesCount();
  BoosterAssistant::QueuePrepaid(Content::GetTemplate<IBooster>("ExtraMovesBooster"));
  SessionInfo::current->SelectedBoosters.emplace_back(Content::GetTemplate<IBooster>("PaintBooster"));
  rule()->Run();
  ASSERT_TRUE(RunUntil([this] { return AfterBooster() != PlayingMode::NA && rule()->mode == PlayingMode::Wait; }));
  EXPECT_EQ(AfterBooster(), PlayingMode::Reaction);
  EXPECT_EQ(SessionInfo::current->achievedItemList, (std::vector<ItemID>{ItemID::extramoves, ItemID::paint}));
  EXPECT_TRUE(SessionInfo::current->SelectedBoosters.empty());
  EXPECT_GE(SessionInfo::current->GetMovesCount(), moves + 5);
  // The prepaid start booster took nothing more; the paint took its item.
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::extramoves), 0);
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::paint), 0);
}

TEST_F(BoosterModeTest, StartBoostersByItemNamesQueueInOrderOrRefuseUnknownNames) {
  std::string error;
  EXPECT_FALSE(BoosterAssistant::QueueStartBoosters("extramoves,nosuchbooster", error));
  EXPECT_NE(error.find("nosuchbooster"), std::string::npos);
  EXPECT_FALSE(BoosterAssistant::QueueStartBoosters("coin", error));
  EXPECT_TRUE(SessionInfo::current->SelectedBoosters.empty());

  ASSERT_TRUE(BoosterAssistant::QueueStartBoosters("paint,extramoves", error)) << error;
  auto& queue = SessionInfo::current->SelectedBoosters;
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].get()->itemID, ItemID::paint);
  EXPECT_EQ(queue[1].get()->itemID, ItemID::extramoves);
  const int moves = SessionInfo::current->GetMovesCount();
  rule()->Run();
  ASSERT_TRUE(RunUntil([this] { return AfterBooster() != PlayingMode::NA && rule()->mode == PlayingMode::Wait; }));
  EXPECT_EQ(SessionInfo::current->achievedItemList, (std::vector<ItemID>{ItemID::paint, ItemID::extramoves}));
  EXPECT_GE(SessionInfo::current->GetMovesCount(), moves + 5);
}

TEST_F(BoosterModeTest, AnEmptyQueueGoesStraightToReaction) {
  rule()->Run();
  ASSERT_TRUE(RunUntil([this] { return rule()->mode == PlayingMode::Wait; }));
  modes.clear();
  rule()->SetMode(PlayingMode::Booster);
  ASSERT_TRUE(RunUntil([this] { return AfterBooster() != PlayingMode::NA; }, 2));
  EXPECT_EQ(AfterBooster(), PlayingMode::Reaction);
  EXPECT_FALSE(runner->isRunning);
}

}  // namespace
