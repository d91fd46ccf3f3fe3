// The goal panel on the level screen: one counter per goal in the panel's holders, starting at the
// goal's numbers, counting down as the player's taps collect what the goal wants.
#include <gtest/gtest.h>

#include <string>

#include "app/common/GameScreen.h"
#include "app/common/LevelHarness.h"
#include "board/ControlAssistant.h"
#include "board/LevelRule.h"
#include "board/SessionInfo.h"
#include "board/Slot.h"
#include "board/TargetCounter.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "rule/TargetPanelAssistant.h"
#include "support/TestWorld.h"

namespace {

class TargetPanelTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    LevelHarness::ResetWorld();
    engine::Random::InitState(20240611);
  }
  void TearDown() override {
    GameScreen::Close();
    LevelHarness::ResetWorld();
    WorldTest::TearDown();
  }
  static void Step() { engine::World::Get().Step(LevelHarness::kFrameTime); }
  static bool WaitForTap() {
    for (int i = 0; i < 3000; ++i) {
      auto s = SessionInfo::current;
      if (s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait) return true;
      Step();
    }
    return false;
  }
  static int Sum() {
    int sum = 0;
    for (auto& c : TargetPanelAssistant::main()->counters)
      if (TargetCounter* counter = c.get(); counter && !counter->value.empty()) sum += std::stoi(counter->value);
    return sum;
  }
};

TEST_F(TargetPanelTest, CountersSitInTheHoldersAndCountDown) {
  ASSERT_TRUE(GameScreen::Build({2, "Levels"}));  // a colour collection level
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
    auto at = LevelHarness::ChooseTap(LevelHarness::Bot::greedy);
    ASSERT_TRUE(at);
    Slot* slot = Slot::HasSlot(*at);
    engine::Input::InjectTap(ControlAssistant::main()->WorldToScreen(slot->transform()->position()));
    Step();
    ASSERT_TRUE(WaitForTap());
  }
  EXPECT_LT(Sum(), before);
}

}  // namespace
