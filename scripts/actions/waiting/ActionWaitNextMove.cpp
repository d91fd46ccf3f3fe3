/*
 * Waits for the player's next move or slot press, with the booster switches off meanwhile. Logic
 * installs the step as the control's chooser, and a press arrives through OnSlotChosen, which sets
 * clicked; a change in the session's move count ends the wait as well. The earlier chooser and
 * switches are kept in members, so that OnDialogueComplete can put them back if the routine is
 * stopped midway.
 */
#include "scripts/actions/waiting/ActionWaitNextMove.h"

#include <algorithm>

#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/UIFocus.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/presenters/PointerHand.h"

namespace {

// The three booster switches, in the order they are set.
struct Switches {
  bool s = true, m = true, t = true;
};

Switches GetBoosters() {
  SessionInfo* session = SessionInfo::current.get();
  // Without a session the defaults stand in: all three switches on.
  if (!session) return {};
  return {session->settings.sBoostersEnable, session->settings.mBoostersEnable, session->settings.tBoostersEnable};
}

void SetBoosters(Switches on) {
  if (SessionInfo* s = SessionInfo::current.get()) {
    s->settings.sBoostersEnable = on.s;
    s->settings.mBoostersEnable = on.m;
    s->settings.tBoostersEnable = on.t;
  }
}

void SetTransparentBlock(bool up) {
  if (UIFocus* focus = UIFocus::main()) UIFocus::ActivePanel(focus->transparentCanvasBlock.get(), up);
}

}  // namespace

void ActionWaitNextMove::Serialize(pugi::xml_node element) const {
  script_values::WriteFlag(element, "skip", skipMatching);
  script_values::WriteSlots(element, "slots", slots);
}

void ActionWaitNextMove::Deserialize(pugi::xml_node element) {
  script_values::ReadFlag(element, "skip", skipMatching);
  script_values::ReadSlots(element, "slots", slots);
}

void ActionWaitNextMove::OnClick(Slot*) { clicked = true; }

void ActionWaitNextMove::OnSlotChosen(Slot* slot) {
  if (before_) before_->OnSlotChosen(slot);
  OnClick(slot);
}

void ActionWaitNextMove::OnDialogueComplete() {
  Unhook();
  // Cut short while it waits: the switches it turned off come back as they were.
  if (waiting_) SetBoosters({saved_[0], saved_[1], saved_[2]});
  waiting_ = false;
}

void ActionWaitNextMove::Unhook() {
  // Logic and OnDialogueComplete both come here. A second pass without this guard would write the
  // null before_ over the restored chooser.
  if (!hooked_) return;
  hooked_ = false;
  if (ControlAssistant* c = ControlAssistant::main()) c->chooser = before_;
  before_ = nullptr;
}

engine::Routine ActionWaitNextMove::Logic() {
  SetTransparentBlock(false);
  // Put back as they were when the step ends: an earlier ActionSettings may have turned some off.
  const Switches switchesBefore = GetBoosters();
  // The local copy is out of reach once the routine is stopped, so OnDialogueComplete reads the
  // switches from saved_, and only while waiting_ is set.
  saved_[0] = switchesBefore.s;
  saved_[1] = switchesBefore.m;
  saved_[2] = switchesBefore.t;
  SetBoosters({false, false, false});
  waiting_ = true;
  engine::Ref<HandTutorialObject> hand;
  // The hand goes to the first match in the order of allActive, not of the script's list. With no
  // match there is no hand, and the wait runs just the same.
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && std::find(slots.begin(), slots.end(), position) != slots.end()) {
      hand = pointer_hand::Make(s->transform()->position());
      break;
    }
  // The slot press of an aimed booster ends the wait too; the earlier chooser still hears it.
  if (ControlAssistant* c = ControlAssistant::main()) {
    before_ = c->chooser;
    hooked_ = true;
    c->chooser = this;
  }
  clicked = false;
  SessionInfo* session = SessionInfo::current.get();
  const int moves = session ? session->GetMovesCount() : 0;
  // Any change of the count ends the wait: with 20 at the start, a reading of 19 does. Losing the
  // session ends it too.
  while (!clicked && SessionInfo::current && SessionInfo::current->GetMovesCount() == moves)
    co_await engine::NextFrame();
  if (!skipMatching) {
    auto mode = [] {
      SessionInfo* s = SessionInfo::current.get();
      LevelRule* rule = s ? s->rule.get() : nullptr;
      return rule ? rule->GetMode() : PlayingMode::NA;
    };
    // Two stages are needed: the rule may still be in Wait just after the press, so looking for
    // Wait alone could end at once. The mode must reach Gravity first and then Wait; NA, which
    // also stands for no rule, ends either stage.
    while (SessionInfo::current && mode() != PlayingMode::Gravity && mode() != PlayingMode::NA)
      co_await engine::NextFrame();
    while (SessionInfo::current && mode() != PlayingMode::Wait && mode() != PlayingMode::NA)
      co_await engine::NextFrame();
  }
  // Unhooked before the pause, so a press during that 0.1 seconds reaches only the earlier
  // chooser, while the boosters stay off until after it.
  Unhook();
  co_await engine::Seconds(0.1);
  pointer_hand::Kill(hand);
  SetBoosters(switchesBefore);
  waiting_ = false;
  SetTransparentBlock(true);
}
