#pragma once
// A level played by the mode machine on real frames: the board's own templates (chips,
// generators, goals, counters), a small tap rule and an idle end bonus of the tests in place of the
// game's, the project settings, the field and session assistants and a private preference store.
// The tests start the session through the session assistant, which runs the rule, and tap groups
// through the test rule; every mode change is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/contents/HitContext.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/goals/CompleteBonus.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/session/FieldAssistant.h"
#include "board/session/GameState.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/IColorPredictor.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/view/IBoardOverlay.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/LocalAnalytics.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/values/PlayRandom.h"
#include "support/BoardScene.h"
#include "support/FakeLevelShell.h"
#include "support/ServicesUp.h"
#include "support/TestWorld.h"
#include "tests/board/LevelFixture.h"

// Modes print by name in test messages.
inline void PrintTo(PlayingMode mode, std::ostream* os) { *os << ToString(mode); }

namespace rule_test {

// The tap rule of the tests: a tap on a slot in Wait destroys the group of touching chips of its
// colour (two or more) and spends `movesPerTap` moves; the rule's own steps are those of the
// game's tap rule (a frame in Wait and Gravity, Matching until the group is gone).
class TestRule : public LevelRule {
 public:
  int movesPerTap = 1;
  // Frames the input handed to the rule.
  int controls = 0;

  void Control(bool, bool, bool, engine::Vector2) override { ++controls; }

  engine::Routine SessionModes(PlayingMode m) override {
    switch (m) {
      case PlayingMode::Wait:
      case PlayingMode::Gravity:
        co_await engine::NextFrame();
        break;
      case PlayingMode::Matching:
        co_await engine::Until([] {
          return ISlotContent::gravityLockers.empty() &&
                 !ILiveContent::Contains<ISlotContent>([](ISlotContent* c) { return c->destroying(); });
        });
        co_yield PlayingMode::Reaction;
        break;
      default:
        break;
    }
  }

  bool IsThereAnyMoves() override { return !Group(nullptr, true).empty(); }

  // The group of the slot (or, with none and `any`, the first group of the board).
  static std::vector<Slot*> Group(Slot* from, bool any = false) {
    auto colorOf = [](Slot* s) {
      IChip* chip = s ? s->chip() : nullptr;
      return chip && engine::IsPresent(chip) && !chip->falling && !chip->destroying() && !s->block.IsPresent()
                 ? s->color()
                 : ItemColor::Uncolored;
    };
    std::vector<Slot*> starts;
    if (from) {
      starts.push_back(from);
    } else if (any) {
      for (auto& [p, ref] : Slot::allActive) starts.push_back(ref.get());
    }
    for (Slot* start : starts) {
      const ItemColor c = colorOf(start);
      if (!ItemColorUtils::IsMatchableColor(c)) continue;
      std::vector<Slot*> group{start};
      for (size_t i = 0; i < group.size(); ++i)
        for (Side side : Utils::straightSides) {
          Slot* n = (*group[i])[side];
          if (!n || !n->isActiveSlot || std::find(group.begin(), group.end(), n) != group.end()) continue;
          if (ItemColorUtils::IsMatchWith(colorOf(n), c)) group.push_back(n);
        }
      if (group.size() > 1) return group;
    }
    return {};
  }

  // A tap on the slot at (x, y); false when it did nothing.
  bool Tap(int x, int y) {
    if (GetMode() != PlayingMode::Wait) return false;
    std::vector<Slot*> group = Group(Slot::HasSlot(x, y));
    if (group.empty()) return false;
    SessionInfo& session = *SessionInfo::current;
    for (int i = 0; i < movesPerTap; ++i) session.BurnMove();
    SetMode(PlayingMode::Matching);
    usedMoveVrome += 1;
    matchDate += 1;
    auto context = std::make_shared<HitContext>(group, HitReason::Matching);
    for (Slot* s : group) s->Hit(context);
    return true;
  }
};

// The end bonus of the board's tests, under the game's bonus template name: the game's bonus
// places bombs, which belong to the layer above; this one has nothing to do.
class DoneBonus : public CompleteBonus {
 public:
  engine::Routine Logic() override { co_return; }
  bool IsComplete() override { return true; }
};

// A goal of the tests whose answers the test sets.
class FlagGoal : public ILevelGoal {
 public:
  static inline bool complete = false;
  static inline bool failed = false;
  bool IsComplete() override { return complete; }
  bool IsFailed() override { return failed; }
  Event<>* GetControlEvent() override { return nullptr; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo*) override { return {}; }
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal*, LevelDesign*, LevelGoalInfo*, PreviewType) override {
    return {};
  }
  void ShowValue(TargetCounter*) override {}
  int GetAssess(Slot*) override { return 0; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, LevelGoalInfo*) override {}
};

// The slot records of a board of plain chips, one colour letter per slot (rows from the top):
// R G B Y P O, "." for no slot, "_" for an empty slot. Generators on the top row when asked.
inline std::string Board(const std::vector<std::string>& rows, bool generators = false) {
  std::string text;
  const int height = int(rows.size());
  for (int r = 0; r < height; ++r) {
    const int y = height - 1 - r;
    for (int x = 0; x < int(rows[size_t(r)].size()); ++x) {
      const char c = rows[size_t(r)][size_t(x)];
      if (c == '.') continue;
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (generators && y == height - 1) text += R"~(<c name="Generator" type="2" />)~";
      const std::string letters = "RGBYPO";
      if (const size_t color = letters.find(c); color != std::string::npos)
        text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color) +
                "\" /></c>";
      text += "</slot>\n";
    }
  }
  return text;
}

class RuleTest : public morvi_test::WorldTest {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    WorldTest::SetUp();
    static bool registered = false;
    if (!registered) {
      engine::ComponentRegistry::Register<TestRule>("TestRule");
      engine::ComponentRegistry::Register<FlagGoal>("FlagGoal");
      engine::ComponentRegistry::Register<DoneBonus>("RuleTestDoneBonus");
      registered = true;
    }
    ResetStatics();
    dir = morvi_test::UseFreshPrefs("rule-");
    SeedRandomStreams(424242);
    Project::randomSeed = 77;
    auto analytics = std::make_unique<engine::services::LocalAnalytics>();
    analytics->Initialize();
    reports = analytics.get();
    engine::services::Analytics::Install(std::move(analytics));
    morvi_test::StartAnalytics(reports);

    // The board's own templates and the test's; the templates of the layers above stay out.
    const auto errors = morvi_test::ErrorsLoggedBy([this] {
      content = engine::GameObject::Create("Content")->AddComponent<Content>();
      content->LoadTemplates({"Templates/Board/", "Templates/Chips/", "Templates/Generators/", "Templates/Blocks/",
                              "Templates/Goals/", "Templates/Extensions/", "Templates/Effects/CollectionEffect"});
      AddTemplate(R"({"name":"TestRule","components":[{"type":"TestRule"}]})", "TestRule.json");
      AddTemplate(R"({"name":"BombsBonus","components":[{"type":"RuleTestDoneBonus"}]})", "BombsBonus.json");
      AddTemplate(R"({"name":"FlagGoal","components":[{"type":"FlagGoal"}]})", "FlagGoal.json");
      content->Initialize();
    });
    ASSERT_TRUE(content->IsInitialized());
    ASSERT_TRUE(errors.empty()) << errors.front();

    const auto scene = morvi_test::BoardScene::Make();
    project = scene.project;
    field = scene.field;
    sessions = scene.sessions;
    sessions->shell = &shell;
  }

  void TearDown() override {
    engine::Log::SetSink({});
    ResetStatics();
    engine::services::Analytics::Install(std::make_unique<engine::services::LocalAnalytics>());
    ProfileManager::Close();
    engine::PlayerPrefs::Save();
    WorldTest::TearDown();
  }

  static void ResetStatics() {
    morvi_test::ResetBoard();
    IBoardOverlay::Use(nullptr);
    IColorPredictor::Use(nullptr);
    FlagGoal::complete = false;
    FlagGoal::failed = false;
  }

  void AddTemplate(const std::string& json, const std::string& file) {
    content->cItems.push_back({engine::TemplateLibrary::LoadText(json, file), ""});
  }

  // A design of the test rule: `slots` as Board() gives them, `root` adds root attributes.
  static std::shared_ptr<LevelDesign> Design(const std::string& slots, const std::string& root = "",
                                             const std::string& goals = R"~(<goal type="StarsGoal" />)~", int width = 4,
                                             int height = 4) {
    return LevelDesign::Parse(level_test::DesignText(width, height, "type=\"TestRule\" " + root, slots, goals), "test");
  }

  // Starts the session and its rule as a level start does; the mode changes are recorded from
  // here on.
  TestRule* Play(const std::shared_ptr<LevelDesign>& design) {
    ListenToModes();
    sessions->StartSession(design);
    session = SessionInfo::current;
    rule = dynamic_cast<TestRule*>(session ? session->rule.get() : nullptr);
    EXPECT_TRUE(rule);
    return rule.get();
  }
  // Listeners go with every level end; the record goes on.
  void ListenToModes() {
    Project::onPlayingModeChanged.Add([this](PlayingMode m) { modes.push_back(m); });
  }

  static void Frames(int n) { engine::World::Get().Run(n, kFrame); }
  // Steps frames until the condition holds; false when it did not within `seconds`.
  static bool RunUntil(const std::function<bool()>& condition, float seconds = 20) {
    for (int frame = 0; frame * kFrame <= seconds; ++frame) {
      if (condition()) return true;
      engine::World::Get().Step(kFrame);
    }
    return condition();
  }
  bool RunUntilMode(PlayingMode m, float seconds = 20) {
    return RunUntil([this, m] { return rule && rule->mode == m; }, seconds);
  }
  // Until the session routine has ended: the field and the rule with it are gone.
  bool RunUntilOver(float seconds = 30) {
    return RunUntil([this] { return !rule && session && !session->isPlaying && Slot::all.empty(); }, seconds);
  }
  // The recorded modes from the index on.
  std::vector<PlayingMode> ModesSince(size_t index) const {
    return std::vector<PlayingMode>(modes.begin() + long(std::min(index, modes.size())), modes.end());
  }

  bool Called(const std::string& name) const { return shell.Called(name); }

  // The game scene the level talks to.
  morvi_test::FakeLevelShell shell;

  std::string dir;
  Content* content = nullptr;
  Project* project = nullptr;
  FieldAssistant* field = nullptr;
  SessionAssistant* sessions = nullptr;
  engine::services::LocalAnalytics* reports = nullptr;
  std::shared_ptr<SessionInfo> session;
  engine::Ref<TestRule> rule;
  std::vector<PlayingMode> modes;
};

}  // namespace rule_test
