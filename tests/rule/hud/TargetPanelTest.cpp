// The goal panel on the level screen: one counter per goal in the panel's holders, starting at the
// goal's numbers, counting down as the player's taps collect what the goal wants; the colour
// counters' chip icons; and the previews drawn from the selected design or the live goals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/GameSceneBuilder.h"
#include "app/sim/LevelRun.h"
#include "board/design/LevelDesign.h"
#include "board/goals/ColorCollectionGoal.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "kit/values/PlayRandom.h"
#include "rule/hud/TargetPanelAssistant.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"

namespace {

// Each test builds a whole level screen, steps the world until the rule waits for a tap, then
// compares what the panel's counters show with the goals of the running session. The panel, the
// session, the selected design and the counter totals are all reached through globals, so the
// fixture resets the level state on both sides of a test. The order is fixed: build first, then
// wait for the tap, and only then read the panel or inject input. Previews are separate objects
// made beside the live panel, and they are filled from the same globals.
class TargetPanelTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    // Seeded before any level is built, so that whatever the build and the taps draw from these
    // streams repeats from run to run.
    SeedRandomStreams(20240611);
  }
  void TearDown() override {
    // The scene is closed first, while the world that holds its objects is still up; the base
    // fixture's teardown comes last.
    GameSceneBuilder::Close();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  // A colour collection level: two colours, ten chips each.
  static GameSceneBuilder::Options ColorLevel() {
    GameSceneBuilder::Options options;
    options.level = 2;
    options.set = "Levels";
    return options;
  }
  static void Step() { engine::World::Get().Step(GameSceneLevel::kFrameTime); }
  // Looks before it steps: if the rule is already in Wait, it returns true without running a
  // frame. The session is fetched anew on each pass because there may be none in the first frames.
  // After 3000 frames without a tap being possible it gives up with false.
  static bool WaitForTap() {
    for (int i = 0; i < 3000; ++i) {
      auto s = SessionInfo::current;
      if (s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait) return true;
      Step();
    }
    return false;
  }
  // A preview of that type, filled as it is enabled.
  static std::vector<TargetCounter*> Preview(PreviewType type) {
    auto* go = engine::GameObject::Create("Preview");
    go->AddComponent<engine::Canvas>();
    // The object is switched off before the preview is added, because enabling is what fills it:
    // the type has to be set by then. The returned counters belong to the preview object, which
    // stays in the world after the helper returns.
    go->SetActive(false);
    go->AddComponent<TargetPanelPreview>()->type = type;
    go->SetActive(true);
    return go->transform()->GetComponentsInChildren<TargetCounter>(true);
  }
  // The expected names are spelled out here instead of being taken from the counters' own code, so
  // a wrong mapping there cannot agree with itself.
  static const char* ChipSprite(ItemColor color) {
    switch (color) {
      case ItemColor::Red:
        return "chip_red";
      case ItemColor::Green:
        return "chip_green";
      case ItemColor::Blue:
        return "chip_blue";
      case ItemColor::Yellow:
        return "chip_yellow";
      case ItemColor::Purple:
        return "chip_purple";
      case ItemColor::Orange:
        return "chip_orange";
      default:
        return "";
    }
  }
  // Adds up the numbers on show: a fresh colour level gives 10 + 10 = 20. Counters that are gone
  // or have an empty text are skipped, since std::stoi throws on text without a number; a counter
  // that stops showing a number thus counts as 0.
  static int Sum() {
    int sum = 0;
    for (auto& c : TargetPanelAssistant::main()->counters)
      if (TargetCounter* counter = c.get(); counter && !counter->value.empty()) sum += std::stoi(counter->value);
    return sum;
  }
};

TEST_F(TargetPanelTest, CountersSitInTheHoldersAndCountDown) {
  ASSERT_TRUE(GameSceneBuilder::Build(ColorLevel()));  // a colour collection level
  ASSERT_TRUE(WaitForTap());
  ASSERT_TRUE(TargetPanelAssistant::HasMain());
  auto* panel = TargetPanelAssistant::main();
  ASSERT_FALSE(panel->counters.empty());
  EXPECT_EQ(TargetCounter::allTargetCount, int(panel->counters.size()));
  for (size_t i = 0; i < panel->counters.size() && i < panel->tfTarget.size(); ++i) {
    TargetCounter* c = panel->counters[i].get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->transform()->parent(), panel->tfTarget[i].get());
    EXPECT_TRUE(panel->tfTarget[i]->gameObject()->activeSelf());
    EXPECT_FALSE(c->value.empty());
  }
  const int before = Sum();
  ASSERT_GT(before, 0);

  // Taps on the largest groups until one collects something the goal wants.
  for (int tap = 0; tap < 10 && Sum() == before; ++tap) {
    auto at = sim::ChooseTap(sim::Bot::greedy);
    ASSERT_TRUE(at);
    Slot* slot = Slot::HasSlot(*at);
    // The tap goes in as a screen point, so it passes through the input handling as a player's
    // would, and is not handed to the rule directly.
    engine::Input::InjectTap(ControlAssistant::main()->WorldToScreen(slot->transform()->position()));
    // This frame is needed before waiting: the rule is still in Wait from before the tap, so
    // WaitForTap would return at once with the tap not yet taken up.
    Step();
    ASSERT_TRUE(WaitForTap());
  }
  // If ten taps collected nothing, the loop ends with the sum unchanged and the test fails here.
  EXPECT_LT(Sum(), before);
}

TEST_F(TargetPanelTest, ColorCountersShowTheChipOfTheirColor) {
  ASSERT_TRUE(GameSceneBuilder::Build(ColorLevel()));  // two colours, ten chips each
  ASSERT_TRUE(WaitForTap());
  auto* panel = TargetPanelAssistant::main();
  ASSERT_EQ(panel->counters.size(), 2u);
  for (auto& ref : panel->counters) {
    auto* c = dynamic_cast<TargetCounterColor*>(ref.get());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->icon.IsPresent());
    EXPECT_TRUE(c->icon->enabled());  // shown again once the counter has popped in
    EXPECT_EQ(c->icon->sprite, ChipSprite(c->color()));
    EXPECT_EQ(c->value, "10");
  }
  EXPECT_NE(dynamic_cast<TargetCounterColor*>(panel->counters[0].get())->color(),
            dynamic_cast<TargetCounterColor*>(panel->counters[1].get())->color());
}

// More counters than holders: each further counter gets a holder made like the last one, in the
// goal row beside the others, never the panel itself (which stands over the board).
TEST_F(TargetPanelTest, CountersBeyondTheHoldersGetHoldersOfTheirOwnInTheGoalRow) {
  ASSERT_TRUE(GameSceneBuilder::Build(ColorLevel()));
  ASSERT_TRUE(WaitForTap());
  auto* panel = TargetPanelAssistant::main();
  // Leaves one holder for two counters, so that Show has to make the second.
  panel->tfTarget.resize(1);
  panel->Show();
  ASSERT_EQ(panel->counters.size(), 2u);
  ASSERT_EQ(panel->tfTarget.size(), 2u);
  EXPECT_EQ(panel->counters[0]->transform()->parent(), panel->tfTarget[0].get());
  EXPECT_EQ(panel->counters[1]->transform()->parent(), panel->tfTarget[1].get());
  ASSERT_TRUE(panel->row.IsPresent());
  const float rowY = panel->row->anchoredPosition.y;
  for (auto& holder : panel->tfTarget)
    EXPECT_FLOAT_EQ(holder->gameObject()->GetComponent<engine::UIRect>()->anchoredPosition.y, rowY);
  EXPECT_NE(panel->tfTarget[0]->gameObject()->GetComponent<engine::UIRect>()->anchoredPosition.x,
            panel->tfTarget[1]->gameObject()->GetComponent<engine::UIRect>()->anchoredPosition.x);
  // Two and not four: showing the panel again starts the total afresh instead of adding to that of
  // the first showing.
  EXPECT_EQ(TargetCounter::allTargetCount, 2);
  EXPECT_EQ(TargetCounter::completedTarget, 0);
}

TEST_F(TargetPanelTest, HidingDestroysTheCountersAndTheGoalLetsGoOfThem) {
  ASSERT_TRUE(GameSceneBuilder::Build(ColorLevel()));
  ASSERT_TRUE(WaitForTap());
  auto* panel = TargetPanelAssistant::main();
  ILevelGoal* goal = SessionInfo::current->GetGoals().front();
  ASSERT_EQ(goal->counters.size(), 2u);
  // A copy of the references, because Hide empties the panel's own list and the counters' end
  // could not be checked through it.
  std::vector<engine::Ref<TargetCounter>> shown = panel->counters;
  panel->Hide();
  Step();
  for (auto& holder : panel->tfTarget) EXPECT_FALSE(holder->gameObject()->activeSelf());
  for (auto& c : shown) EXPECT_FALSE(c.IsPresent());
  EXPECT_TRUE(panel->counters.empty());
  // The goal keeps a list of its own, apart from the panel's; it is examined only after this
  // update has run over the destroyed counters.
  panel->ForceUpdateCounters();
  EXPECT_TRUE(goal->counters.empty());
}

TEST_F(TargetPanelTest, PreviewsShowTheDesignsTargetsAsDoneOrAsTheyStand) {
  ASSERT_TRUE(GameSceneBuilder::Build(ColorLevel()));
  ASSERT_TRUE(WaitForTap());
  // Part of the first colour is collected.
  auto* goal = dynamic_cast<ColorCollectionGoal*>(SessionInfo::current->GetGoals().front());
  ASSERT_NE(goal, nullptr);
  const ItemColor first = goal->colorTarget.begin()->first;
  // With 7 left of 10, the live numbers differ from the design's, so the Target and Current
  // previews below cannot be mistaken for each other.
  goal->colorTarget.Set(first, 7);
  // The target was written directly, so the counters have to be told to read it again.
  goal->ForceUpdateCounters();
  std::vector<std::string> live;
  for (auto& c : TargetPanelAssistant::main()->counters) live.push_back(c->value);
  ASSERT_EQ(live, (std::vector<std::string>{"7", "10"}));

  struct Case {
    PreviewType type;
    std::vector<std::string> values;
    bool complete;
  };
  const Case cases[] = {{PreviewType::Target, {"10", "10"}, false},
                        {PreviewType::Complete, {"", ""}, true},
                        {PreviewType::Current, live, false}};
  for (const Case& c : cases) {
    std::vector<TargetCounter*> shown = Preview(c.type);
    ASSERT_EQ(shown.size(), 2u) << int(c.type);
    for (size_t i = 0; i < shown.size(); ++i) {
      auto* counter = dynamic_cast<TargetCounterColor*>(shown[i]);
      ASSERT_NE(counter, nullptr);
      EXPECT_EQ(counter->value, c.values[i]) << int(c.type) << " " << i;
      EXPECT_EQ(counter->complete, c.complete) << int(c.type);
      EXPECT_EQ(counter->icon->sprite, ChipSprite(counter->color()));
    }
  }
  // The design's colours are the ones the session gave the level.
  std::vector<TargetCounter*> target = Preview(PreviewType::Target);
  for (size_t i = 0; i < target.size(); ++i)
    EXPECT_EQ(dynamic_cast<TargetCounterColor*>(target[i])->color(),
              dynamic_cast<TargetCounterColor*>(TargetPanelAssistant::main()->counters[i].get())->color());
}

TEST_F(TargetPanelTest, APreviewShowsAGoalKindOnceWithItsFirstRecordsNumbers) {
  ASSERT_TRUE(GameSceneBuilder::Build(ColorLevel()));
  ASSERT_TRUE(WaitForTap());
  ASSERT_TRUE(LevelDesign::selected);
  LevelGoalInfo second;
  second.goalTemplate = LevelDesign::selected->goals.front().goalTemplate;
  // One colour with a count of 3, unlike the first record's tens: if this record were used, a
  // third counter or a 3 would turn up below.
  second.Item("count").Float = 1;
  second.Item("count_0").Float = 3;
  LevelDesign::selected->goals.push_back(second);
  std::vector<TargetCounter*> shown = Preview(PreviewType::Target);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->value, "10");
  EXPECT_EQ(shown[1]->value, "10");

  // Without a selected level a design preview stays empty.
  LevelDesign::selected.reset();
  EXPECT_TRUE(Preview(PreviewType::Target).empty());
}

}  // namespace
