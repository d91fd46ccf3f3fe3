// The kit's script actions and the slot wait on a played board: chips placed by a script, the
// taps a script allows, the bubble it says its texts in, and a step that waits for given slots.
#include <gtest/gtest.h>

#include "board/contents/IChip.h"
#include "board/session/ControlAssistant.h"
#include "board/session/ISlotChooser.h"
#include "board/slots/Slot.h"
#include "flow/data/DataLoader.h"
#include "kit/content/ILiveContent.h"
#include "scripts/ScriptFixture.h"
#include "scripts/actions/kit/ActionHighlightSlots.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/presenters/HandTutorialObject.h"

namespace {

using script_test::ScriptTest;

// Gives an empty string when the board has no such slot, when the entry is null and when the slot
// holds no chip, so a test can compare names without checking the slot first.
std::string ChipAt(int x, int y) {
  const auto it = Slot::all.find(int2{x, y});
  IChip* chip = it == Slot::all.end() || !it->second ? nullptr : it->second->chip();
  return chip ? chip->gameObject()->name : "";
}

class KitActions : public ScriptTest {};

TEST_F(KitActions, AddBombPlacesAChipOnEachSlotTheBoardHasAFifthOfASecondApart) {
  // The middle slot, (9, 9), is not on the board. It stands between two real ones so that a wait
  // spent on it would show in the time between their chips.
  Play("<s><ActionAddBomb template='GrayBomb' slots='(1, 1);(9, 9);(2, 2)'/><ActionDelay>5</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return ChipAt(1, 1) == "GrayBomb"; }));
  const double first = engine::Time::time;
  EXPECT_NE(ChipAt(2, 2), "GrayBomb");
  ASSERT_TRUE(StepUntil([&] { return ChipAt(2, 2) == "GrayBomb"; }));
  // Had the missing slot cost its own 0.2 s, the second chip would come at 0.4 s. The tolerance is
  // one and a half frames at 60 per second, 0.025 s, as the time is only read on whole frames.
  EXPECT_NEAR(engine::Time::time - first, 0.2, 1.5 / 60) << "the board without (9, 9) costs no wait";
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  EXPECT_NEAR(engine::Time::time - first, 0.4, 1.5 / 60) << "the action ends 0.2 s after its last chip";
}

TEST_F(KitActions, LimitInteractionThirdInTheScriptBlocksTapsFromTheStart) {
  Play(
      "<s><ActionWaitNextMove skip='1'/><ActionDelay>0</ActionDelay>"
      "<ActionLimitInteraction slots='(2, 0)'/><ActionWaitNextMove skip='1'/>"
      "<ActionLimitInteraction disable='1'/><ActionWaitNextMove skip='1'/></s>");
  // The first wait is showing and the board is ready, so a tap that has no effect below is refused
  // by the limit and not by a busy board.
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionWaitNextMove" && game->ReadyForTap(); }));
  const int moves = Moves();
  game->Tap({0, 0});
  StepSeconds(1);
  EXPECT_EQ(Moves(), moves) << "no slot takes a tap before the limit runs";
  EXPECT_EQ(Showing(), "ActionWaitNextMove");
  // (The first wait cannot end by a tap: let the script on by a press of an aimed booster's target.)
  ASSERT_NE(ControlAssistant::main()->chooser, nullptr);
  // This lets the first wait end without a tap on the board, which the limit would refuse. The
  // zero delay then passes and the limit step runs.
  ControlAssistant::main()->chooser->OnSlotChosen(nullptr);
  // A size of one tells the limit's own list, (2, 0), from the state that blocked every slot
  // before it.
  ASSERT_TRUE(StepUntil([&] { return Slot::interactive && Slot::interactive->size() == 1 && game->ReadyForTap(); }));
  game->Tap({0, 0});
  StepSeconds(1);
  EXPECT_EQ(Moves(), moves) << "(0, 0) is not among the allowed slots";
  game->Tap({2, 0});
  ASSERT_TRUE(StepUntil([&] { return Moves() == moves - 1; }));
  // The move ends the second wait, and the step with disable='1' then takes the limit away
  // altogether.
  ASSERT_TRUE(StepUntil([&] { return !Slot::interactive.has_value(); }));
}

TEST_F(KitActions, TwoSaysShowOneBubbleAndAMissingKeyShowsTheKey) {
  DataLoader::LoadLanguage("English");
  // The first key is padded with spaces on purpose: the label is compared below with the text of
  // the bare key, so the action has to trim it.
  Play(
      "<s><ActionSay text=' Tutorial/Tap_Group '/><ActionDelay>1</ActionDelay><ActionSay text='Tutorial/No_Such_Key'/>"
      "<ActionDelay>1</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  SpeechBubble* bubble = ActionSay::bubble.get();
  ASSERT_TRUE(bubble);
  EXPECT_TRUE(bubble->gameObject()->activeInHierarchy());
  EXPECT_EQ(bubble->label->text, DataLoader::GetLocalizationTutorial("Tutorial/Tap_Group"));
  // Without this check, two empty strings would pass the comparison above.
  EXPECT_FALSE(bubble->label->text.empty());
  EXPECT_EQ(bubble->transform()->parent(), Dialogue::Running()->canvas->transform());
  // 1.1 s is just past the first delay of 1 s and well inside the second, so the second text is up
  // and the script still runs.
  StepSeconds(1.1);
  EXPECT_EQ(ActionSay::bubble.get(), bubble) << "the same bubble says the next text";
  EXPECT_EQ(bubble->label->text, "Tutorial/No_Such_Key");
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running(); }));
  EXPECT_FALSE(ActionSay::bubble.get());
}

TEST_F(KitActions, HighlightShowsOverItsSlotsAndAnEmptyListOnlyHides) {
  // With autohide='0' the highlight outlasts its own step, so it can still be seen during the
  // delay that follows.
  Play(
      "<s><ActionHighlightSlots slots='(0, 0);(1, 0)' autohide='0'/><ActionDelay>0.5</ActionDelay>"
      "<ActionHighlightSlots/><ActionDelay>0.5</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  SlotHighlight* h = ActionHighlightSlots::highlight.get();
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->IsShown());
  // Both delays have the same class name, so the hidden highlight is what tells the second from
  // the first. The script and its current step are checked for null first, since either may be
  // gone on a given frame.
  ASSERT_TRUE(StepUntil([&] {
    return Dialogue::Running() && Dialogue::Running()->current &&
           Dialogue::Running()->current->className() == "ActionDelay" && !h->IsShown();
  }));
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running(); }));
  EXPECT_TRUE(ActionHighlightSlots::highlight.get()) << "a hidden highlight is kept for the next script";
}

TEST_F(KitActions, WaitClickSlotsTakesOnlyTheAskedSlotsWithTheHandOnOne) {
  Play(
      "<s><ActionSay text='Tutorial/Tap_Group'/>"
      "<ActionWaitClickSlots slots='(0, 0);(1, 0);(2, 0);(7, 7)' "
      "focusType='SimpleChip'/><ActionDelay>2</ActionDelay></s>");
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionSay"; }));
  EXPECT_TRUE(BlockUp()) << "no tap while the bubble speaks";
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionWaitClickSlots"; }));
  ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap(); }));
  EXPECT_FALSE(BlockUp()) << "the transparent block is down while the step waits";
  ASSERT_TRUE(focus()->IsFocusing);
  EXPECT_EQ(focus()->highLightType, UIFocus::HighLightType::Slots);
  EXPECT_EQ(focus()->highLightSlot.size(), 3u) << "(7, 7) is not on the board";
  const auto hands = ILiveContent::GetAll<HandTutorialObject>();
  ASSERT_EQ(hands.size(), 1u);
  const engine::Vector3 hand = hands.front()->transform()->position();
  bool onATarget = false;
  // The hand may be on any of the three slots. Only x and y are compared, so a different depth
  // does not matter.
  for (const auto& s : focus()->highLightSlot) {
    const engine::Vector3 at = s->transform()->position();
    onATarget = onATarget || (std::abs(at.x - hand.x) < 1e-4 && std::abs(at.y - hand.y) < 1e-4);
  }
  EXPECT_TRUE(onATarget);

  const int moves = Moves();
  game->Tap({4, 4});
  StepSeconds(1);
  EXPECT_EQ(Moves(), moves) << "a tap beside the spotlight meets its block";
  EXPECT_EQ(Showing(), "ActionWaitClickSlots");
  // This tap on an asked slot does two things: it costs one move like any other, and it ends the
  // wait. The focus, its slot list and the hand are then cleared, and the block goes up again for
  // the next step.
  game->Tap({1, 0});
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  EXPECT_EQ(Moves(), moves - 1);
  EXPECT_FALSE(focus()->IsFocusing);
  EXPECT_TRUE(focus()->highLightSlot.empty());
  EXPECT_TRUE(BlockUp());
  EXPECT_TRUE(ILiveContent::GetAll<HandTutorialObject>().empty());
}

TEST_F(KitActions, AWaitWithNoSlotOnTheBoardDoesNotLockThePlayer) {
  Play("<s><ActionWaitClickSlots slots='(8, 8)' focusType='SimpleChip'/></s>");
  // With its only slot off the board the step has nothing to wait for and must end by itself. If
  // it waited for a tap that cannot come, this would run out and fail.
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running() && game->ReadyForTap(); }));
  EXPECT_FALSE(focus()->IsFocusing);
  EXPECT_FALSE(BlockUp());
}

}  // namespace
