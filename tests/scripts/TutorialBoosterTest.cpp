// The tutorial steps that wait for a booster: the shipped level 2 plays through the whole game, its
// script giving the player a booster, lifting the booster's button above the dim panel, and
// letting the chosen booster run while the script shows; and the grant once per level script.
#include <gtest/gtest.h>

#include "board/session/ControlAssistant.h"
#include "board/view/UIFocus.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "flow/scenes/game/RoadGame.h"
#include "kit/content/ILiveContent.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"
#include "scripts/ScriptFixture.h"
#include "scripts/actions/waiting/ActionWaitClickBooster.h"
#include "scripts/presenters/HandTutorialObject.h"

namespace {

std::string Showing() {
  Dialogue* d = Dialogue::Running();
  return d && d->current ? d->current->className() : "";
}

class TutorialBooster : public morvi_test::RoadGame {
 protected:
  bool StepUntil(const std::function<bool()>& done, int frames = 60 * 20) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static void TapScreen(engine::Vector2 at) { engine::Input::InjectTap(at); }
  static engine::Vector2 SlotOnScreen(const Slot* slot) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(slot->transform()->position());
    return {p.x, p.y};
  }
  static engine::Vector2 Centre(engine::GameObject* go) {
    return go->GetComponent<engine::UIRect>()->GetScreenRect().center();
  }
  static BoosterButton* Button(ItemID id) {
    if (!BoosterPanel::main) return nullptr;
    for (const auto& ref : BoosterPanel::main->buttons())
      if (BoosterButton* b = ref.get(); b && b->boosterTemplate && b->boosterTemplate->itemID == id) return b;
    return nullptr;
  }
  // Enters level 2 with its script, and plays its first step (the bomb).
  void PlayToTheBoosterStep() {
    Enter(2);
    if (HasFatalFailure()) return;
    User().SetItem(ItemID::BreakNChips, 0);
    User().Save();
    Dialogue::enabled = true;
    Run({"click BtnPlay"});
    ASSERT_TRUE(StepUntil([] { return Showing() == "ActionWaitClickSlots" && UIFocus::main()->IsFocusing; }));
    Step(5);
    Slot* bomb = UIFocus::main()->highLightSlot.front().get();
    TapScreen(SlotOnScreen(bomb));
    ASSERT_TRUE(StepUntil([] { return Showing() == "ActionWaitClickBooster" && UIFocus::main()->IsFocusing; }));
    Step(5);
  }
};

TEST_F(TutorialBooster, LevelTwoGivesTheBoosterLiftsItsButtonAndPlaysToItsEndOnceItIsUsed) {
  PlayToTheBoosterStep();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Count(ItemID::BreakNChips), 1) << "one given when the script started";
  UIFocus* focus = UIFocus::main();
  EXPECT_EQ(focus->highLightType, UIFocus::HighLightType::ID);
  EXPECT_TRUE(focus->canvasBlock.get()->activeSelf());
  BoosterButton* button = Button(ItemID::BreakNChips);
  ASSERT_NE(button, nullptr);
  engine::Canvas* lift = button->gameObject()->GetComponent<engine::Canvas>();
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(lift->receivesClicks);
  EXPECT_EQ(ILiveContent::GetAll<HandTutorialObject>().size(), 1u);

  // The dim panel takes a tap on the board: no move, the same step.
  const int moves = SessionInfo::current->GetMovesCount();
  TapScreen(SlotOnScreen(Slot::all.begin()->second.get()));
  Step(30);
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves);
  EXPECT_EQ(Showing(), "ActionWaitClickBooster");

  // The lifted button takes its press; the booster runs while the script shows.
  TapScreen(Centre(button->gameObject()));
  ASSERT_TRUE(StepUntil([] { return Showing() == "ActionWaitFinishBooster"; }, 120));
  EXPECT_FALSE(focus->canvasBlock.get()->activeSelf());
  ASSERT_TRUE(StepUntil([] { return ControlAssistant::main()->GetMode() == ControlMode::Click; }, 600));
  Slot* target = nullptr;
  for (auto& [at, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && s->chip()) target = s;
  ASSERT_NE(target, nullptr);
  TapScreen(SlotOnScreen(target));
  Step(30);
  TapScreen(Centre(BoosterUI::main.get()->accept.get()->gameObject()));
  ASSERT_TRUE(StepUntil([] { return Showing() != "ActionWaitFinishBooster"; }, 60 * 10));
  ASSERT_TRUE(StepUntil([] { return !BoosterAssistant::main()->isRunning; }, 60 * 10));
  EXPECT_EQ(Count(ItemID::BreakNChips), 0) << "used";
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves) << "a booster spends no move";
  // The level's next step asks for a move; then the script has played to its end.
  Run({"tap best"});
  ASSERT_TRUE(StepUntil([] { return !Dialogue::Running(); }, 60 * 10)) << Showing();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TutorialLevel2"), 1);
}

TEST_F(TutorialBooster, APlayerWhoOwnsTheBoosterIsGivenNone) {
  Enter(2);
  if (HasFatalFailure()) return;
  User().SetItem(ItemID::BreakNChips, 1);
  Dialogue::enabled = true;
  Run({"click BtnPlay"});
  ASSERT_TRUE(StepUntil([] { return Showing() == "ActionWaitClickSlots"; }));
  EXPECT_EQ(Count(ItemID::BreakNChips), 1);
}

// The grant on the level scene alone (no booster bar: the step itself does not wait).
class TutorialGrant : public script_test::ScriptTest {};

TEST_F(TutorialGrant, AReplayOfAScriptCutShortGivesNoSecondBooster) {
  const std::string script = "<s><ActionDelay>1</ActionDelay><ActionWaitClickBooster boosterID='5'/></s>";
  Play(script);
  CurrentUser* user = CurrentUser::main();
  ASSERT_NE(user, nullptr);
  user->SetItem(ItemID::BreakNChips, 0);  // before the script starts with the level
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  EXPECT_EQ(user->Item(ItemID::BreakNChips), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ActionWaitClickBooster::GrantKey(3, ItemID::BreakNChips)), 1);
  // Used elsewhere, and the script cut short.
  user->SetItem(ItemID::BreakNChips, 0);
  user->Save();
  Dialogue::Running()->Kill();
  game->Step();
  ASSERT_NE(engine::PlayerPrefs::GetInt("TutorialLevel3"), 1);

  Play(script);
  ASSERT_TRUE(StepUntil([&] { return Showing() == "ActionDelay"; }));
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::BreakNChips), 0) << "no second booster";
  // With none left the step does not hold the script.
  ASSERT_TRUE(StepUntil([&] { return !Dialogue::Running(); }, 3));
}

}  // namespace
