// The script runner in a played level: when a script shows, the order of its hooks, what it puts
// back when it ends or is cut short, the once-per-level flag and the analytics events.
#include <gtest/gtest.h>

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/LocalAnalytics.h"
#include "kit/content/ILiveContent.h"
#include "scripts/ScriptFixture.h"
#include "scripts/actions/kit/ActionSay.h"

namespace {

using script_test::ScriptTest;

// An action that writes every hook it hears into one log.
std::vector<std::string> hookLog;

// Every line in the log is the tag plus the hook, so with two records in one script the log shows
// both the order of the hooks and which instance hears a hook first. The log is file-wide because
// the records are made from the script's text and the tests hold no pointer to them.
class ActionRecord : public ActionInfo {
 public:
  std::string tag;
  ActionRecord() : ActionInfo("ActionRecord") {}
  void Serialize(pugi::xml_node e) const override { e.append_attribute("tag") = tag.c_str(); }
  void Deserialize(pugi::xml_node e) override { tag = e.attribute("tag").value(); }
  // The frame waited between the two entries makes Logic last longer than one call. A runner that
  // went on without waiting for the routine would show up as an ActionComplete logged before
  // LogicEnd.
  engine::Routine Logic() override {
    hookLog.push_back(tag + ".Logic");
    co_await engine::NextFrame();
    hookLog.push_back(tag + ".LogicEnd");
  }
  void OnDialogueCreated() override { hookLog.push_back(tag + ".Created"); }
  void OnDialogueStart() override { hookLog.push_back(tag + ".Start"); }
  void OnActionStart(ActionInfo* a) override { hookLog.push_back(tag + ".ActionStart(" + Tag(a) + ")"); }
  void OnActionComplete(ActionInfo* a) override { hookLog.push_back(tag + ".ActionComplete(" + Tag(a) + ")"); }
  void OnDialogueComplete() override { hookLog.push_back(tag + ".Complete"); }
  // The cast gives null for any other kind of action, which is then logged under its class name.
  // So a record with tag 'a' appears as "a.ActionStart(a)", and a settings step as
  // "a.ActionStart(ActionSettings)".
  static std::string Tag(ActionInfo* a) {
    auto* r = dynamic_cast<ActionRecord*>(a);
    return r ? r->tag : a->className();
  }
};

class DialogueRun : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // The name has to be known before a test calls Play, because the scripts below name this
    // action as an XML element.
    ActionInfo::Register<ActionRecord>("ActionRecord");
    hookLog.clear();
    analytics = UseLocal<engine::services::Analytics, engine::services::LocalAnalytics>();
    analytics->Initialize();
  }
  void TearDown() override {
    // The table of action types is shared state that outlives the fixture, so the test's own type
    // is taken out again before the next test.
    ActionInfo::types().erase("ActionRecord");
    ScriptTest::TearDown();
  }
  // Finding the prefix with rfind at position 0 matches only at the start of a name, so other
  // reports of the played level are left out. Only the first parameter is written out: a report
  // with tutorial_id "hooks" gives "tutorial_begin tutorial_id=hooks", one without parameters
  // gives the bare name. Nothing here clears the reports, so within one test they add up over
  // several plays.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& r : analytics->reports())
      if (r.name.rfind("tutorial_", 0) == 0)
        out.push_back(r.name + (r.params.empty() ? "" : " " + r.params.front().first + "=" + r.params.front().second));
    return out;
  }
  engine::services::LocalAnalytics* analytics = nullptr;
};

TEST_F(DialogueRun, HooksRunInTheRunnersOrderAndTheFinishedScriptMarksItsLevel) {
  // The settings step stands second, yet the begin event is expected to carry its id, so the id
  // has to be known before the steps run one by one.
  Play("<s><ActionRecord tag='a'/><ActionSettings tutorialID='hooks'/><ActionRecord tag='b'/></s>");
  ASSERT_TRUE(StepUntil([&] { return !hookLog.empty(); }));
  EXPECT_EQ(hookLog, (std::vector<std::string>{"a.Created", "b.Created"})) << "read at board build";
  EXPECT_TRUE(BlockUp()) << "the transparent block is up from the build";
  // Two entries are there from the build, so a third means the script has started. The state of a
  // running script has to be checked here, before the steps below let it finish.
  ASSERT_TRUE(StepUntil([&] { return hookLog.size() > 2; }));
  EXPECT_TRUE(SessionInfo::CurrentShell().IsTutShowing());
  EXPECT_FALSE(game->session()->settings.allowsToSave);
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running(); }));
  // Each step gives the same pattern: its start goes to every record in script order, the step
  // itself included, then its Logic runs to the end, then its completion goes to every record. The
  // settings step is no record and so logs no Logic of its own. That makes 2 Created, 2 Start, 3
  // times 4 step hooks, 2 times 2 Logic lines and 2 Complete, 22 in all.
  const std::vector<std::string> expected = {"a.Created",
                                             "b.Created",
                                             "a.Start",
                                             "b.Start",
                                             "a.ActionStart(a)",
                                             "b.ActionStart(a)",
                                             "a.Logic",
                                             "a.LogicEnd",
                                             "a.ActionComplete(a)",
                                             "b.ActionComplete(a)",
                                             "a.ActionStart(ActionSettings)",
                                             "b.ActionStart(ActionSettings)",
                                             "a.ActionComplete(ActionSettings)",
                                             "b.ActionComplete(ActionSettings)",
                                             "a.ActionStart(b)",
                                             "b.ActionStart(b)",
                                             "b.Logic",
                                             "b.LogicEnd",
                                             "a.ActionComplete(b)",
                                             "b.ActionComplete(b)",
                                             "a.Complete",
                                             "b.Complete"};
  EXPECT_EQ(hookLog, expected);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialLevel3"), 1);
  EXPECT_FALSE(BlockUp());
  EXPECT_FALSE(SessionInfo::CurrentShell().IsTutShowing());
  EXPECT_TRUE(game->session()->settings.allowsToSave);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"tutorial_begin tutorial_id=hooks", "tutorial_complete tutorial_id=hooks"}));
  EXPECT_TRUE(ILiveContent::GetAll<Dialogue>().empty()) << "the script object goes when it has played";
  StepSeconds(0.5);
  EXPECT_EQ(hookLog.size(), expected.size()) << "each completion hook runs once";

  // Played once: the level again shows no script, lowers the block at its start and sends nothing.
  hookLog.clear();
  Play("<s><ActionRecord tag='a'/></s>");
  ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap(); }));
  StepSeconds(0.5);
  EXPECT_FALSE(BlockUp());
  // The script is still read and its action built, hence the one Created. The flag set by the
  // first play holds back only the start.
  EXPECT_EQ(hookLog, (std::vector<std::string>{"a.Created"}));
  // These are still the two events of the first play; a second play that reported anything would
  // raise the count.
  EXPECT_EQ(Events().size(), 2u);
}

TEST_F(DialogueRun, APlayedLevelSkipsItsScriptButItsSettingsHoldUntilTheScriptGoes) {
  // Writing the flag by hand stands in for an earlier finished play of this level.
  engine::PlayerPrefs::SetInt("TutorialLevel3", 1);
  Play("<s><ActionSettings mBooster='0' hints='0'/><ActionDelay>1</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap(); }));
  EXPECT_FALSE(Dialogue::Running());
  EXPECT_FALSE(SessionInfo::CurrentShell().IsTutShowing());
  EXPECT_FALSE(BlockUp());
  EXPECT_FALSE(game->session()->settings.mBoostersEnable);
  const auto scripts = ILiveContent::GetAll<Dialogue>();
  ASSERT_EQ(scripts.size(), 1u);
  // The script was never started, so it does not end by itself and its object stays with the
  // settings still applied. Killing it is what triggers the rollback.
  scripts.front()->Kill();
  EXPECT_TRUE(game->session()->settings.mBoostersEnable) << "rolled back when the script object goes";
  EXPECT_TRUE(game->session()->settings.showHints);
  EXPECT_TRUE(Events().empty());
}

TEST_F(DialogueRun, RollbackPutsBackTheSwitchesAsTheyWereNotAllOn) {
  // Off before the script: the booster family stays off after its rollback.
  Start(script_test::WithScript("<s><ActionSettings sBooster='0'/></s>"));
  game->playTutorials = true;
  // The script turns off only sBooster. After its end that switch must be on again while this one
  // stays off, so a rollback that simply turned everything on would fail here.
  game->session()->settings.tBoostersEnable = false;
  ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap() && !Dialogue::Running(); }));
  EXPECT_TRUE(game->session()->settings.sBoostersEnable);
  EXPECT_TRUE(game->session()->settings.mBoostersEnable);
  // The scene's own switch was set after the build read the script: only what the script changed goes back.
  EXPECT_FALSE(game->session()->settings.tBoostersEnable);
}

TEST_F(DialogueRun, AnUnreadableScriptIsNotPlayedNorMarkedDone) {
  std::vector<std::string> warnings;
  // The root element is never closed, which makes the text malformed XML although the step inside
  // it is fine.
  Play("<s><ActionDelay>1</ActionDelay>");
  // (The board is built, and the script read, over the next frames.)
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { warnings.push_back(line); });
  ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap(); }));
  engine::Log::SetSink({});
  EXPECT_FALSE(Dialogue::Running());
  EXPECT_FALSE(BlockUp());
  // The key must be missing altogether; a stored 0 would fail here too.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TutorialLevel3"));
  EXPECT_TRUE(Events().empty());
  bool named = false;
  // Both phrases have to stand in the same log line. Two separate lines with one phrase each do
  // not count.
  for (const auto& w : warnings)
    named = named || (w.find("level 3") != std::string::npos && w.find("not played") != std::string::npos);
  EXPECT_TRUE(named) << "a log line names the level";
}

TEST_F(DialogueRun, AScriptCutShortPutsBackWhatItChangedAndIsNotMarkedDone) {
  Play(
      "<s><ActionSay text='Tutorial/Tap_Group'/><ActionLimitInteraction slots='(0, "
      "0)'/><ActionDelay>30</ActionDelay></s>");
  // The 30 second delay holds the script in its middle. By the time it shows, the two steps before
  // it have run, so there is a bubble and a slot limit for the kill to undo.
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  ASSERT_TRUE(ActionSay::bubble.get());
  EXPECT_TRUE(SessionInfo::CurrentShell().IsTutShowing());
  ILiveContent::GetAll<Dialogue>().front()->Kill();
  EXPECT_FALSE(SessionInfo::CurrentShell().IsTutShowing());
  EXPECT_TRUE(game->session()->settings.allowsToSave);
  EXPECT_FALSE(BlockUp());
  // An empty optional means that no limit is set, which is different from a set that lists no
  // slots.
  EXPECT_FALSE(Slot::interactive.has_value()) << "every slot may be tapped again";
  EXPECT_FALSE(ActionSay::bubble.get()) << "the bubble goes with the script";
  // Half a second more gives a late completion the chance to show itself, as a flag or as a second
  // event.
  StepSeconds(0.5);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("TutorialLevel3"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"tutorial_begin"})) << "no id named: the event carries none";
}

TEST_F(DialogueRun, TheTutorialIdDoesNotCarryOverToTheNextLevel) {
  // The id is static and lives on between levels. If it were not cleared, the events below would
  // read "tutorial_begin tutorial_id=from an earlier level" in place of the bare names.
  Dialogue::tutorialID = "from an earlier level";
  Play("<s><ActionDelay>0</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running() && game->ReadyForTap(); }));
  EXPECT_EQ(Events(), (std::vector<std::string>{"tutorial_begin", "tutorial_complete"}));
}

}  // namespace
