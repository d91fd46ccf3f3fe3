// The waiting and presenting steps of a script on a played board: a tap asked on given slots (with
// a blocker among them), the wait for the next move with and without its play-out, a slot press of
// an aimed booster, the booster switches it leaves, tagged targets, the fox and the picture bubble.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "flow/data/DataLoader.h"
#include "kit/content/ILiveContent.h"
#include "scripts/ScriptFixture.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/actions/presenting/ActionFoxCharacter.h"
#include "scripts/actions/presenting/ActionSayWithImage.h"
#include "scripts/presenters/DialogueHelper.h"
#include "scripts/presenters/HandTutorialObject.h"

namespace {

using script_test::ScriptTest;

// Plays short scripts on the real board and watches each step from outside. A test starts a script
// through Play or PlayWithBlocker, steps frames until Showing names the wanted action, acts by a
// tap or a direct call, and then checks what the step left behind. Many scripts end in an
// ActionDelay: it keeps the script running, so the end of the step before it can be seen as a
// change of name. HandAt and Under tell which slot the pointing hand is on.
class WaitingActions : public ScriptTest {
 protected:
  // The three-in-a-row board with sand on (3, 0), beside the group.
  void PlayWithBlocker(const std::string& script) {
    // The replaced range runs from the slot's opening tag up to its closing tag, which stays, so
    // the sand takes the place of whatever the slot held. The design must contain the slot tag in
    // exactly this spelling for the search to find it.
    std::string design = script_test::WithScript(script);
    const std::string at = "<slot position=\"(3, 0)\">";
    const size_t from = design.find(at);
    const size_t to = design.find("</slot>", from);
    design.replace(from, to - from, at + "<c name=\"BaiCat\" type=\"1\" />");
    Start(design);
    game->playTutorials = true;
    morvi_test::StartAnalytics(nullptr);
  }
  static engine::Vector3 HandAt() {
    const auto hands = ILiveContent::GetAll<HandTutorialObject>();
    // Without exactly one hand the result is a point far off the board, so Under is false for the
    // slots asked about and a missing or doubled hand fails the test.
    return hands.size() == 1 ? hands.front()->transform()->position() : engine::Vector3(-99, -99, 0);
  }
  // Only x and y are compared, since the depth of the hand says nothing about the slot it points
  // at. The slot has to exist.
  static bool Under(const engine::Vector3& hand, int x, int y) {
    const engine::Vector3 at = Slot::HasSlot(x, y)->transform()->position();
    return std::abs(at.x - hand.x) < 1e-4 && std::abs(at.y - hand.y) < 1e-4;
  }
};

TEST_F(WaitingActions, ClickSlotsPointsAtAChipNotTheBlockerTakesOnlyItsSlotsAndEndsOnTheFirstHit) {
  PlayWithBlocker(
      "<s><ActionWaitClickSlots slots='(1, 0);(2, 0);(3, 0)' focusType='SimpleChip'/>"
      "<ActionDelay>3</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionWaitClickSlots" && game->ReadyForTap(); }));
  ASSERT_TRUE(focus()->IsFocusing);
  // The sand slot is lifted with the others: focusType chooses where the hand goes, not which
  // slots are lit.
  EXPECT_EQ(focus()->highLightSlot.size(), 3u);
  const engine::Vector3 hand = HandAt();
  EXPECT_TRUE(Under(hand, 1, 0) || Under(hand, 2, 0)) << "the hand is on a chip slot";
  EXPECT_FALSE(Under(hand, 3, 0)) << "not on the sand";

  const int moves = Moves();
  game->Tap({0, 0});  // in the group, but not among the three
  StepSeconds(1);
  EXPECT_EQ(Moves(), moves);
  EXPECT_EQ(Showing(), "ActionWaitClickSlots");
  // One hit on one of the three slots is enough; the step does not wait for the others.
  game->Tap({2, 0});
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  EXPECT_EQ(Moves(), moves - 1);
  EXPECT_FALSE(focus()->IsFocusing);
  EXPECT_TRUE(focus()->highLightSlot.empty());
  // The step cleans up after itself: the spotlight, the lifted slots and the hand are all gone by
  // the time the next action shows.
  EXPECT_TRUE(ILiveContent::GetAll<HandTutorialObject>().empty());
}

// The time from the move (or from the board's return to Wait) to the next step.
struct NextMoveCase {
  const char* name;
  const char* script;
  bool fromWait;  // measured from the first frame the board waits again after the move
};

// Takes the helpers from the fixture and the case from gtest, so the body below runs once for each
// NextMoveCase.
class WaitNextMoveTiming : public WaitingActions, public testing::WithParamInterface<NextMoveCase> {};

TEST_P(WaitNextMoveTiming, EndsATenthOfASecondAfterItsMark) {
  const NextMoveCase c = GetParam();
  Play(c.script);
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionWaitNextMove" && game->ReadyForTap(); }));
  const int moves = Moves();
  game->Tap({1, 0});
  ASSERT_TRUE(StepUntil([&] { return Moves() == moves - 1; }));
  // The first mark is the frame in which the move was counted. The case with fromWait replaces it
  // later.
  double mark = engine::Time::time;
  bool sawGravity = false;
  bool settledBeforeEnd = false;
  // At most 600 frames, ten seconds at 60 a second, so a step that never ends fails the assertion
  // below instead of hanging the run.
  for (int i = 0; i < 600 && Showing() == "ActionWaitNextMove"; ++i) {
    game->Step();
    if (game->mode() == PlayingMode::Gravity) sawGravity = true;
    // Wait counts only after Gravity has been seen, because the board may also be in Wait before
    // the pieces start to fall. The mark is moved once, at the first such frame.
    if (c.fromWait && sawGravity && !settledBeforeEnd && game->mode() == PlayingMode::Wait) {
      settledBeforeEnd = true;
      mark = engine::Time::time;
    }
  }
  ASSERT_EQ(Showing(), "ActionDelay");
  if (c.fromWait) EXPECT_TRUE(settledBeforeEnd) << "the step ends only once the board waits again";
  else EXPECT_NE(game->mode(), PlayingMode::Wait) << "skip does not wait for the pieces to fall";
  // The allowance is two and a half frames, about 0.042 s, so an end between roughly 0.058 and
  // 0.142 s after the mark passes.
  EXPECT_NEAR(engine::Time::time - mark, 0.1, 2.5 / 60);
}

// The name field becomes the end of the test's name, so it has to be unique and made of characters
// gtest accepts there, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Skip, WaitNextMoveTiming,
    testing::Values(
        NextMoveCase{"FromTheMove", "<s><ActionWaitNextMove skip='1'/><ActionDelay>5</ActionDelay></s>", false},
        NextMoveCase{"FromTheBoardsRest", "<s><ActionWaitNextMove/><ActionDelay>5</ActionDelay></s>", true}),
    [](const testing::TestParamInfo<NextMoveCase>& info) { return std::string(info.param.name); });

TEST_F(WaitingActions, NextMoveEndsOnAnAimedBoostersSlotPressAndLeavesTheSwitchesAsTheyWere) {
  // The settings step turns one switch off before the wait turns off all three. That makes it
  // visible whether the wait restores the earlier state or simply turns everything on.
  Play(
      "<s><ActionSettings mBooster='0' rollback='0'/><ActionWaitNextMove skip='1' slots='(4, 4)'/>"
      "<ActionDelay>5</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionWaitNextMove" && game->ReadyForTap(); }));
  // A reference, not a copy: the expectations after the step read the switches as they are then.
  const SessionInfo::Settings& on = SessionInfo::current->settings;
  EXPECT_FALSE(on.sBoostersEnable || on.mBoostersEnable || on.tBoostersEnable) << "all off while it waits";
  // The slots of this step only place the hand. The press that ends it lands on (3, 3), not on (4,
  // 4).
  EXPECT_TRUE(Under(HandAt(), 4, 4));
  const int moves = Moves();
  // An aimed booster waits for its target: the press on a slot goes to it.
  ControlAssistant::main()->ChangeMode(ControlMode::Click);
  game->Tap({3, 3});
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }, 2));
  // Puts the control mode back by hand, as no booster is really running to do so.
  ControlAssistant::main()->ChangeMode(ControlMode::Regular);
  EXPECT_EQ(Moves(), moves) << "no move was spent";
  EXPECT_FALSE(on.mBoostersEnable) << "the earlier settings' switch stays off";
  EXPECT_TRUE(on.sBoostersEnable);
  EXPECT_TRUE(on.tBoostersEnable);
  EXPECT_TRUE(ILiveContent::GetAll<HandTutorialObject>().empty());
}

TEST_F(WaitingActions, TaggedTargetsThatTheLevelLacksDoNotHoldThePlayer) {
  std::vector<std::string> lines;
  Play(
      "<s><ActionWaitClickUiWithTag tag='NoSuchButton' clickToHidePanel='false'/>"
      "<ActionWaitClickCandyWithTag tag='NoSuchCandy'/>"
      "<ActionFocusSceneObjectWithTag tag='NoSuchPicture' oldLayer='Board' newLayer='UI'/></s>");
  // Set after Play, so that only lines logged from here on are collected, while the script is
  // being stepped.
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  // Three seconds for three steps with no target and no tap from the test: each has to end by
  // itself.
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running() && game->ReadyForTap(); }, 3));
  // The sink refers to a local vector, so it is taken off before that vector goes out of scope.
  engine::Log::SetSink({});
  EXPECT_FALSE(focus()->IsFocusing);
  EXPECT_FALSE(BlockUp());
  EXPECT_FALSE(focus()->canvasBlock.get()->activeSelf());
  const auto logged = [&](const std::string& what) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(logged("NoSuchButton"));
}

TEST_F(WaitingActions, AUiElementLiftedAboveThePanelEndsOnAPanelClickWhenAsked) {
  // A tagged UI element of the level screen (on the spotlight's own canvas).
  Play(
      "<s><ActionDelay>0.2</ActionDelay><ActionWaitClickUiWithTag tag='TestTarget' clickToHidePanel='True'/>"
      "<ActionDelay>3</ActionDelay></s>");
  // Created before any frame is stepped here, and the script opens with a short delay, so the tag
  // can be found when the waiting step looks for it.
  engine::GameObject* target = engine::GameObject::Create("Target", focus()->canvasBlock.get()->transform()->parent());
  target->tag = "TestTarget";
  auto* rect = target->AddComponent<engine::UIRect>();
  rect->sizeDelta = {10, 10};
  target->AddComponent<engine::Image>();
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionWaitClickUiWithTag"; }));
  game->Step();
  EXPECT_TRUE(focus()->IsFocusing);
  EXPECT_EQ(focus()->highLightType, UIFocus::HighLightType::UI_Tag);
  EXPECT_TRUE(focus()->canvasBlock.get()->activeSelf());
  ASSERT_EQ(focus()->HighLightedObject.size(), 1u);
  engine::Canvas* lift = target->GetComponent<engine::Canvas>();
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(lift->overrideSorting);
  EXPECT_FALSE(lift->receivesClicks) << "with clickToHidePanel the element takes no click";
  // Calls the panel's click handler directly, so the test does not depend on where the panel lies
  // on the screen.
  focus()->OnCanvasBlockClick();
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }, 1));
  EXPECT_FALSE(focus()->canvasBlock.get()->activeSelf());
  EXPECT_TRUE(focus()->HighLightedObject.empty());
  // The step's end is visible before the added Canvas is gone, so one more frame is given for its
  // removal.
  game->Step();
  EXPECT_EQ(target->GetComponent<engine::Canvas>(), nullptr) << "the lift goes";
}

TEST_F(WaitingActions, AFoxToldToHideBeforeItShowsStaysHiddenAndAShowStartsIt) {
  // Here type 1 hides and type 0 shows. The fox object exists after the hide as well, only
  // inactive, so the same pointer can be checked again after the show.
  Play(
      "<s><ActionFoxCharacter type='1'/><ActionDelay>0.5</ActionDelay><ActionFoxCharacter type='0'/>"
      "<ActionDelay>2</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  FoxTutorial* fox = ActionFoxCharacter::fox.get();
  ASSERT_NE(fox, nullptr);
  EXPECT_FALSE(fox->gameObject()->activeSelf());
  // Being a child of the script's canvas is what ties its lifetime to the script, as the last
  // check confirms.
  EXPECT_EQ(fox->transform()->parent(), Dialogue::Running()->canvas->transform());
  // Both delays show the same class name, so the test first steps 0.6 s, past the 0.5 s of the
  // first one. Without this the wait below would be met at once, before the show had run.
  StepSeconds(0.6);
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  EXPECT_TRUE(fox->gameObject()->activeSelf());
  EXPECT_TRUE(fox->IsInit);
  // Either opening state is accepted, so the test does not depend on which of the two was picked.
  EXPECT_TRUE(fox->state == FoxState::start1 || fox->state == FoxState::start2) << int(fox->state);
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running(); }));
  game->Step();
  EXPECT_FALSE(ActionFoxCharacter::fox.get()) << "the fox goes with the script's canvas";
}

TEST_F(WaitingActions, ThePictureBubbleIsApartFromThePlainOneAndTrimsItsKey) {
  // The label is filled from the tutorial texts, so a language has to be loaded before the script
  // runs.
  DataLoader::LoadLanguage("English");
  Play(
      "<s><ActionSay text='Tutorial/Tap_Group'/><ActionSayWithImage text=' Tutorial/Moves ' sprite='no_such_picture'/>"
      "<ActionDelay>1</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  SpeechBubble* plain = ActionSay::bubble.get();
  SpeechBubble* picture = ActionSayWithImage::bubble.get();
  ASSERT_TRUE(plain && picture);
  // Both bubbles are alive at the same moment, which shows that each action keeps its own.
  EXPECT_NE(plain, picture);
  EXPECT_TRUE(picture->gameObject()->activeInHierarchy());
  EXPECT_EQ(picture->label->text, DataLoader::GetLocalizationTutorial("Tutorial/Moves"));
  // Guards the comparison above, which would also hold if the lookup and the label were both
  // empty.
  EXPECT_FALSE(picture->label->text.empty());
  ASSERT_TRUE(picture->image.get());
  EXPECT_TRUE(picture->image->sprite.empty()) << "an unknown picture leaves the bubble without one";
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running(); }));
  EXPECT_FALSE(ActionSayWithImage::bubble.get());
}

TEST_F(WaitingActions, ASecondHelperWithNoSlotsHidesTheWalkerTheFirstStarted) {
  Play(
      "<s><ActionHelper slots='(0, 0);(2, 0)' autohide='0'/><ActionDelay>1</ActionDelay><ActionHelper/>"
      "<ActionDelay>1</ActionDelay></s>");
  // Reaching the delay shows that the helper step does not hold the script while the walker is on
  // its way.
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  StepSeconds(0.5);
  auto walkers = ILiveContent::GetAll<DialogueHelper>();
  ASSERT_EQ(walkers.size(), 1u);
  DialogueHelper* walker = walkers.front();
  EXPECT_EQ(walker->slots.size(), 2u);
  EXPECT_TRUE(walker->renderer->enabled());
  // Together with the 0.5 s before it this makes 1.1 s, past the first delay of 1 s, so the
  // ActionDelay found next is the second one, after the empty helper.
  StepSeconds(0.6);
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  game->Step();
  EXPECT_EQ(ILiveContent::GetAll<DialogueHelper>().size(), 1u) << "one walker serves the level";
  // The walker is not destroyed, which is why the pointer taken earlier can still be read: its
  // slots are emptied and its renderer is switched off.
  EXPECT_TRUE(walker->slots.empty());
  EXPECT_FALSE(walker->renderer->enabled());
}

}  // namespace
