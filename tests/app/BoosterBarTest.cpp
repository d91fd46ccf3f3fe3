// The booster bar of the level screen, built without a window from the shipped templates: which
// boosters it lists and in what order, what a tap on a button does, aiming a booster with the
// mouse through the accept/cancel bar, the start boosters of the command line, and booster lines
// of a scripted run (in process and through the headless runner).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/common/GameSceneBuilder.h"
#include "app/sim/LevelRun.h"
#include "board/contents/HitContext.h"
#include "board/contents/IChip.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/ui/ItemCounter.h"
#include "rule/MatchClickRule.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/ScreenFixture.h"
#include "support/SimRun.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

// In-level boosters that fit only some levels: one bound to the level rule, one to the goals.
class RuleBoundBooster : public IMultipleUseBooster, public ILevelRuleExclusive {
 public:
  bool refuseTapRule = false;
  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(),
                          std::tuple{engine::Field("refuseTapRule", &RuleBoundBooster::refuseTapRule)});
  }
  engine::Routine Logic() override { co_return; }
  bool IsCompatibleWith(const LevelRule* rule) override {
    return !(refuseTapRule && dynamic_cast<const MatchClickRule*>(rule));
  }
};

class GoalBoundBooster : public IMultipleUseBooster, public IGoalExclusive {
 public:
  bool fits = false;
  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(), std::tuple{engine::Field("fits", &GoalBoundBooster::fits)});
  }
  engine::Routine Logic() override { co_return; }
  bool IsCompatibleWithGoal(ILevelGoal* goal) override { return fits && goal; }
};

class BoosterBarTest : public morvi_test::ScreenTest {
 protected:
  BoosterBarTest() : ScreenTest(77) {}
  static BoosterPanel* Bar() { return BoosterPanel::main.get(); }
  static bool BarShown() {
    BoosterPanel* bar = Bar();
    return bar && !bar->buttons().empty() &&
           bar->gameObject()->GetComponent<engine::UIRect>()->anchoredPosition == bar->showPos;
  }
  static bool Waiting() {
    auto s = SessionInfo::current;
    return s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait;
  }
  // Opens a level on the level screen and steps until its bar has slid into view and the rule
  // waits for a tap.
  static void Open(int level, const std::string& set, const std::function<void()>& beforeStart = {}) {
    ASSERT_TRUE(GameSceneBuilder::Build({level, set}));
    if (beforeStart) beforeStart();
    ASSERT_TRUE(StepUntil([] { return BarShown() && Waiting(); }));
  }
  static BoosterButton* ButtonFor(const std::string& templateName) {
    for (auto& ref : Bar()->buttons())
      if (BoosterButton* b = ref.get(); b && b->boosterTemplate.get()->gameObject()->name == templateName) return b;
    return nullptr;
  }
  static engine::Vector2 ScreenCentre(engine::GameObject* go) {
    return go->GetComponent<engine::UIRect>()->GetScreenRect().center();
  }
  static void SetCount(ItemID item, int n) {
    CurrentUser::main()->SetItem(item, n);
    ItemCounter::RefreshAll();
  }
  static int Count(ItemID item) { return CurrentUser::main()->Item(item); }
  static bool Aiming() {
    return ControlAssistant::HasMain() && ControlAssistant::main()->GetMode() == ControlMode::Click;
  }
  static void AddTemplate(const std::string& json, const std::string& name) {
    Content::main()->cItems.push_back(
        {engine::Ref<engine::GameObject>(engine::TemplateLibrary::LoadText(json, name + ".json")), ""});
    Content::main()->Initialize();
  }
};

TEST_F(BoosterBarTest, BarListsFittingBoostersByNameDequeuesOnASecondTapAndOffersToBuyAtZero) {
  engine::ComponentRegistry::Register<RuleBoundBooster>("TestRuleBoundBooster");
  engine::ComponentRegistry::Register<GoalBoundBooster>("TestGoalBoundBooster");
  Open(1, "Levels", [] {
    // Item ids against name order: the bar sorts by name only.
    AddTemplate(R"({"name":"AGoalFits","components":[{"type":"TestGoalBoundBooster","itemID":"tornado","fits":true}]})",
                "AGoalFits");
    AddTemplate(R"({"name":"ZGoalRefuses","components":[{"type":"TestGoalBoundBooster","itemID":"coin"}]})",
                "ZGoalRefuses");
    AddTemplate(R"({"name":"CRuleAccepts","components":[{"type":"TestRuleBoundBooster","itemID":"glove"}]})",
                "CRuleAccepts");
    AddTemplate(R"({"name":"MRuleRefuses","components":[{"type":"TestRuleBoundBooster","itemID":"coin",
                    "refuseTapRule":true}]})",
                "MRuleRefuses");
  });
  if (HasFatalFailure()) return;
  BoosterPanel* bar = Bar();

  // Every in-level template of the registry but the two that do not fit this level, by name.
  std::vector<std::string> expected;
  for (IMultipleUseBooster* b : Content::GetTemplateList<IMultipleUseBooster>())
    if (b->gameObject()->name != "ZGoalRefuses" && b->gameObject()->name != "MRuleRefuses")
      expected.push_back(b->gameObject()->name);
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> listed;
  float lastX = -1e9f;
  const engine::Rect inside = bar->gameObject()->GetComponent<engine::UIRect>()->GetScreenRect();
  for (auto& ref : bar->buttons()) {
    listed.push_back(ref.get()->boosterTemplate.get()->gameObject()->name);
    // Named after its booster, so that a script can click this one.
    EXPECT_EQ(ref.get()->gameObject()->name, "Btn" + listed.back());
    // Laid out left to right in that order, side by side inside the bar (ten do not fit at full
    // size: the row shrinks).
    const engine::Rect at = ref.get()->gameObject()->GetComponent<engine::UIRect>()->GetScreenRect();
    EXPECT_GE(at.x, lastX) << listed.back();
    EXPECT_GE(at.x, inside.x - 0.5f) << listed.back();
    EXPECT_LE(at.x + at.width, inside.x + inside.width + 0.5f) << listed.back();
    lastX = at.x + at.width - 0.5f;
  }
  EXPECT_EQ(listed, expected);
  EXPECT_NE(std::find(listed.begin(), listed.end(), "AGoalFits"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "CRuleAccepts"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "BreakSquareBooster"), listed.end());
  // Slid up by 80 units into view.
  EXPECT_EQ(bar->gameObject()->GetComponent<engine::UIRect>()->anchoredPosition, bar->showPos);
  EXPECT_EQ(bar->hidePos, bar->showPos - engine::Vector2(0, 80));

  // A second tap before the rule runs it takes the booster out again; a third queues it again.
  BoosterButton* hammer = ButtonFor("BreakNChips");
  ASSERT_NE(hammer, nullptr);
  SetCount(ItemID::BreakNChips, 2);
  auto& queue = SessionInfo::current->SelectedBoosters;
  hammer->OnClick();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].get(), hammer->boosterTemplate.get());
  hammer->OnClick();
  EXPECT_TRUE(queue.empty());
  hammer->OnClick();
  EXPECT_EQ(queue.size(), 1u);
  queue.clear();

  // At count 0 the button shows the empty-count look and asks for the buy offer of three.
  std::vector<std::tuple<ItemID, bool, int>> offers;
  std::function<void()> close;
  economy.buy = [&](ItemID item, bool showCoins, int addValue, std::function<void()> onClose) {
    offers.emplace_back(item, showCoins, addValue);
    close = std::move(onClose);
  };
  SetCount(ItemID::BreakNChips, 0);
  EXPECT_TRUE(hammer->nullCounter.get()->activeSelf());
  EXPECT_FALSE(hammer->counter.get()->gameObject()->activeSelf());
  hammer->OnClick();
  EXPECT_TRUE(queue.empty());
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0], std::make_tuple(ItemID::BreakNChips, true, 3));
  EXPECT_TRUE(economy.Called("buttonPress Btn_NotEnoughBooster"));
  // Bought: closing the offer refreshes the button.
  CurrentUser::main()->SetItem(ItemID::BreakNChips, 3);
  ASSERT_TRUE(close);
  close();
  EXPECT_FALSE(hammer->nullCounter.get()->activeSelf());
  EXPECT_TRUE(hammer->counter.get()->gameObject()->activeSelf());
  EXPECT_EQ(hammer->counter.get()->text, "3");
}

TEST_F(BoosterBarTest, ALockedBoosterShakesAndIsNotQueued) {
  economy.unlock = [](const std::string& feature) { return feature == "BreakSquareBooster" ? 50 : 1; };
  Open(1, "Levels");
  if (HasFatalFailure()) return;
  SetCount(ItemID::BreakSquareBooster, 3);
  BoosterButton* square = ButtonFor("BreakSquareBooster");
  ASSERT_NE(square, nullptr);
  EXPECT_TRUE(square->lockObject.get()->activeSelf());
  EXPECT_FALSE(square->counterObject.get()->activeSelf());
  EXPECT_FALSE(square->icon.get()->gameObject()->activeSelf());
  square->OnClick();
  EXPECT_TRUE(SessionInfo::current->SelectedBoosters.empty());
  EXPECT_TRUE(square->gameObject()->GetComponent<engine::Animation>()->IsPlaying("Shake"));
  // The others are open.
  BoosterButton* hammer = ButtonFor("BreakNChips");
  ASSERT_NE(hammer, nullptr);
  EXPECT_FALSE(hammer->lockObject.get()->activeSelf());
  EXPECT_TRUE(hammer->counterObject.get()->activeSelf());
}

// The whole window path: a click on the bar queues the booster, the rule runs it, the accept/cancel
// bar slides in, a click on the board moves the target marker, a click on Accept fires it; the
// back key cancels the next one.
TEST_F(BoosterBarTest, AMouseAimsABoosterAndAcceptFiresItAtTheClickedSlot) {
  Open(1, "Levels");
  if (HasFatalFailure()) return;
  SetCount(ItemID::BreakSquareBooster, 3);
  BoosterButton* square = ButtonFor("BreakSquareBooster");
  ASSERT_NE(square, nullptr);
  engine::Input::InjectTap(ScreenCentre(square->gameObject()));
  ASSERT_TRUE(StepUntil(Aiming, 600));
  BoosterUI* ui = BoosterUI::main.get();
  ASSERT_NE(ui, nullptr);
  // The booster chooses only once the accept/cancel bar has slid in.
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  Step(30);

  // A click on a slot goes to the booster, not to the tap rule: no move is spent.
  const int moves = SessionInfo::current->GetMovesCount();
  Slot* target = Slot::HasSlot(2, 3);
  ASSERT_NE(target, nullptr);
  engine::Input::InjectTap(ControlAssistant::main()->WorldToScreen(target->transform()->position()));
  Step(3);
  EXPECT_TRUE(Aiming());
  IBooster* running = BoosterAssistant::main()->currentLogic.get();
  ASSERT_NE(running, nullptr);
  engine::GameObject* marker = running->selectIcon.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeInHierarchy());
  const engine::Vector3 markerAt = marker->transform()->position(), slotAt = target->transform()->position();
  EXPECT_FLOAT_EQ(markerAt.x, slotAt.x);
  EXPECT_FLOAT_EQ(markerAt.y, slotAt.y);
  // The confirm state on screen: the bar, the marker, Accept and Cancel.
  Step();
  int bars = 0, markers = 0;
  for (const engine::DrawCall& c : backend.calls()) {
    if (c.kind == engine::DrawKind::Sprite && c.sprite == "booster_button") ++bars;
    if (c.kind == engine::DrawKind::Sprite && c.sprite == "booster_target") ++markers;
  }
  EXPECT_EQ(bars, int(Bar()->buttons().size()));
  EXPECT_EQ(markers, 1);
  EXPECT_NE(backend.FindText("Accept"), nullptr);
  EXPECT_NE(backend.FindText("Cancel"), nullptr);

  std::vector<std::vector<int2>> hits;
  Project::onHitSolution.Add([&](HitContext* h) {
    if (h->reason != HitReason::BombExplosion) return;
    std::vector<int2> cells;
    for (auto& s : h->group) cells.push_back(s.get()->position);
    hits.push_back(cells);
  });
  engine::Input::InjectTap(ScreenCentre(ui->accept.get()->gameObject()));
  ASSERT_TRUE(StepUntil([] { return !BoosterAssistant::main()->isRunning; }, 1200));
  ASSERT_EQ(hits.size(), 1u);
  std::vector<int2> square3;
  for (int x = 1; x <= 3; ++x)
    for (int y = 2; y <= 4; ++y) square3.push_back(int2(x, y));
  EXPECT_TRUE(std::is_permutation(hits[0].begin(), hits[0].end(), square3.begin(), square3.end()));
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 2);
  EXPECT_EQ(square->counter.get()->text, "2");
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves);
  EXPECT_FALSE(Aiming());
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  EXPECT_FALSE(marker->activeSelf());

  // The back key cancels the next one and does not leave the level.
  ASSERT_TRUE(StepUntil(Waiting));
  engine::Input::InjectTap(ScreenCentre(square->gameObject()));
  ASSERT_TRUE(StepUntil(Aiming, 600));
  engine::Input::InjectKey(engine::Key::Escape);
  ASSERT_TRUE(StepUntil([] { return !BoosterAssistant::main()->isRunning; }, 600));
  EXPECT_FALSE(engine::World::Get().quitRequested());
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 2);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(BoosterBarTest, TheAcceptCancelBarSlidesOnRealTimeWhateverTheTimeScale) {
  Open(1, "Levels");
  if (HasFatalFailure()) return;
  BoosterUI* ui = BoosterUI::main.get();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  engine::Transform* slide = ui->transform()->Find("Bar");
  ASSERT_NE(slide, nullptr);
  for (const float scale : {0.25f, 4.f}) {
    SCOPED_TRACE(scale);
    engine::Time::timeScale = scale;
    // Run as the booster runner runs it: the hidden bar cannot run routines of its own.
    BoosterAssistant* runner = BoosterAssistant::main();
    engine::RoutineHandle show = runner->StartCoroutine(ui->Show(), "Show");
    EXPECT_TRUE(ui->gameObject()->activeSelf());
    int frames = 0;
    float midway = 1;
    for (; show.IsRunning() && frames < 120; ++frames) {
      Step();
      if (frames == 5) midway = slide->localPosition->y;
    }
    // The clip moves the buttons up 150 units in 0.25 s of real time: after 0.1 s they are
    // 60 units up, at 0.25 and 4 times the game speed alike.
    EXPECT_NEAR(midway, -90, 12);
    // 15 frames of 1/60 s, and the step that finds the clip done.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    EXPECT_FLOAT_EQ(slide->localPosition->y, 0);
    engine::RoutineHandle hide = runner->StartCoroutine(ui->Hide(), "Hide");
    for (frames = 0; hide.IsRunning() && frames < 120; ++frames) Step();
    EXPECT_LE(frames, 14);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
  }
  engine::Time::timeScale = 1;
}

TEST_F(BoosterBarTest, StartBoostersFromTheCommandLineRunBeforeTheFirstTap) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string boosters;
  };
  const Case cases[] = {
      {{"--level", "2", "--boosters", "RocketStartBooster,extramoves"}, true, "RocketStartBooster,extramoves"},
      {{"--boosters", "extramoves", "--level", "1"}, true, "extramoves"},
      {{"--level", "2", "--boosters", "extramoves,Rocket"}, false, ""},
      {{"--level", "2", "--boosters", "None"}, false, ""},
      {{"--level", "2", "--boosters"}, false, ""},
      {{"--boosters", "extramoves"}, false, ""},
  };
  for (const Case& c : cases) {
    GameSceneBuilder::Options options;
    std::vector<std::string> rest;
    std::string error;
    const bool ok = GameSceneBuilder::ParseOptions(c.args, options, rest, error);
    EXPECT_EQ(ok, c.ok) << testing::PrintToString(c.args) << ": " << error;
    if (ok) EXPECT_EQ(options.boosters, c.boosters);
    else EXPECT_FALSE(error.empty());
  }

  // An item no booster stands for opens nothing.
  EXPECT_FALSE(GameSceneBuilder::Build({1, "Levels", "coin"}));
  GameSceneBuilder::Close();
  GameSceneLevel::ResetWorld();

  // Extra moves queued on the command line are added before the first tap, and not charged.
  ASSERT_TRUE(GameSceneBuilder::Build({1, "Levels", "extramoves"}));
  const int moves = SessionInfo::current->GetMovesCount();
  SetCount(ItemID::extramoves, 1);
  ASSERT_TRUE(StepUntil([] { return Waiting() && SessionInfo::current->SelectedBoosters.empty(); }));
  EXPECT_GE(SessionInfo::current->GetMovesCount(), moves + 5);
  EXPECT_EQ(SessionInfo::current->achievedItemList, std::vector<ItemID>{ItemID::extramoves});
  EXPECT_EQ(Count(ItemID::extramoves), 1);
}

// Booster lines of a scripted run, played by the level scene: the booster is aimed or fired at the
// slot of the line and takes one item. One move: the plain tap after the booster ends the level.
struct LineCase {
  ItemID booster;
  int2 at;
  size_t hitSlots;  // slots in the booster's one explosion context; 0: the booster makes none
};
class BoosterLineTest : public BoosterBarTest, public testing::WithParamInterface<LineCase> {};

TEST_P(BoosterLineTest, ABoosterLineFiresTheBoosterAtItsSlotAndSpendsIt) {
  const LineCase c = GetParam();
  std::string design = tap_test::ThreeInARow();
  design.replace(design.find("moves=\"25\""), 10, "moves=\"1\"");
  GameSceneLevel game;
  ASSERT_TRUE(game.ok());
  ASSERT_TRUE(game.StartText(design, "booster-line"));
  CurrentUser::main()->SetItem(c.booster, 2);
  std::vector<std::vector<int2>> contexts;
  Project::onHitSolution.Add([&](HitContext* h) {
    if (h->reason != HitReason::BombExplosion) return;
    std::vector<int2> cells;
    for (auto& s : h->group) cells.push_back(s.get()->position);
    contexts.push_back(cells);
  });
  // The chip under the aimed slot, once the board stands, goes before the move is made.
  game.Step();
  for (int i = 0; i < 600 && !game.ReadyForTap(); ++i) game.Step();
  ASSERT_TRUE(game.ReadyForTap());
  const ISlotContent* aimed = Slot::HasSlot(c.at)->chip();
  ASSERT_NE(aimed, nullptr);
  bool aimedGoesFirst = false;
  Project::onSlotContentDestroyed.Add([&](ISlotContent* content) {
    if (content == aimed && SessionInfo::current && SessionInfo::current->GetMovesCount() == 1) aimedGoesFirst = true;
  });

  const sim::Outcome out = sim::Play(game, std::nullopt, std::vector<sim::TapLine>{{c.at, c.booster}, {int2(0, 0)}});
  EXPECT_TRUE(out.error.empty()) << out.error;
  EXPECT_EQ(out.movesUsed, 1);
  EXPECT_EQ(CurrentUser::main()->Item(c.booster), 1);
  EXPECT_NE(std::find(SessionInfo::current->achievedItemList.begin(), SessionInfo::current->achievedItemList.end(),
                      c.booster),
            SessionInfo::current->achievedItemList.end());
  EXPECT_TRUE(aimedGoesFirst);
  if (c.hitSlots > 0) {
    ASSERT_FALSE(contexts.empty());
    EXPECT_EQ(contexts[0].size(), c.hitSlots);
    EXPECT_EQ(std::count(contexts[0].begin(), contexts[0].end(), c.at), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(AimedAndTapToFire, BoosterLineTest,
                         testing::Values(LineCase{ItemID::BreakSquareBooster, int2(3, 3), 9},
                                         LineCase{ItemID::BreakSquareBooster, int2(4, 2), 6},
                                         LineCase{ItemID::BreakNChips, int2(3, 2), 1},
                                         LineCase{ItemID::glove, int2(1, 3), 0}));

// The headless runner reads booster lines from a taps file.
using morvi_test::Sim;
using morvi_test::SimRun;

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = morvi_test::TempDir("booster-" + name) + "/" + name;
  std::ofstream(path) << text;
  return path;
}

TEST(BoosterTapsFile, BoosterLinesPlayInTheRunnerAndMalformedOnesAreRefused) {
  std::string design = tap_test::ThreeInARow();
  design.replace(design.find("moves=\"25\""), 10, "moves=\"1\"");
  const std::string level = WriteFile("level.xml", design);
  const std::string plain = WriteFile("plain.txt", "0 0\n");
  const std::string boosted =
      WriteFile("boosted.txt", "# the 3x3 booster first\n--booster BreakSquareBooster@3,3\n(0, 0)\n");
  const SimRun without = Sim("play --file " + level + " --taps " + plain);
  const SimRun with = Sim("play --file " + level + " --taps " + boosted);
  ASSERT_EQ(without.status, 0) << without.err;
  ASSERT_EQ(with.status, 0) << with.err;
  // The booster changed the board and the score, not the moves.
  EXPECT_NE(with.out, without.out);
  EXPECT_NE(with.out.find("\"moves_used\":1"), std::string::npos) << with.out;
  EXPECT_EQ(Sim("play --file " + level + " --taps " + boosted).out, with.out);

  const std::pair<std::string, std::string> bad[] = {
      {"--booster Hammer@1,1\n", "unknown booster item \"Hammer\""},
      {"--booster BreakNChips\n", "expected \"--booster ID@x,y\""},
      {"--booster BreakNChips@1\n", "expected \"--booster ID@x,y\""},
      {"--booster @1,1\n", "expected \"--booster ID@x,y\""},
      {"--boosterBreakNChips@1,1\n", "expected \"--booster ID@x,y\""},
  };
  for (const auto& [line, message] : bad) {
    const SimRun run = Sim("play --file " + level + " --taps " + WriteFile("bad.txt", "0 0\n" + line));
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_NE(run.err.find("bad.txt:2: " + message), std::string::npos) << run.err;
  }
}

}  // namespace
