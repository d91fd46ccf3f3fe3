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

void SetBoosters(bool on) {
  if (SessionInfo* s = SessionInfo::current.get()) {
    s->settings.sBoostersEnable = on;
    s->settings.mBoostersEnable = on;
    s->settings.tBoostersEnable = on;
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

void ActionWaitNextMove::Unhook() {
  if (!hooked_) return;
  hooked_ = false;
  if (ControlAssistant* c = ControlAssistant::main()) c->onClick = before_;
  before_ = nullptr;
}

engine::Routine ActionWaitNextMove::Logic() {
  SetTransparentBlock(false);
  SetBoosters(false);
  engine::Ref<HandTutorialObject> hand;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && std::find(slots.begin(), slots.end(), position) != slots.end()) {
      hand = pointer_hand::Make(s->transform()->position());
      break;
    }
  // The slot press of an aimed booster ends the wait too; the earlier listener still hears it.
  if (ControlAssistant* c = ControlAssistant::main()) {
    before_ = c->onClick;
    hooked_ = true;
    c->onClick = [this, before = before_](Slot* slot) {
      if (before) before(slot);
      OnClick(slot);
    };
  }
  clicked = false;
  SessionInfo* session = SessionInfo::current.get();
  const int moves = session ? session->GetMovesCount() : 0;
  while (!clicked && SessionInfo::current && SessionInfo::current->GetMovesCount() == moves)
    co_await engine::NextFrame();
  if (!skipMatching) {
    auto mode = [] {
      SessionInfo* s = SessionInfo::current.get();
      LevelRule* rule = s ? s->rule.get() : nullptr;
      return rule ? rule->GetMode() : PlayingMode::NA;
    };
    while (SessionInfo::current && mode() != PlayingMode::Gravity && mode() != PlayingMode::NA)
      co_await engine::NextFrame();
    while (SessionInfo::current && mode() != PlayingMode::Wait && mode() != PlayingMode::NA)
      co_await engine::NextFrame();
  }
  Unhook();
  co_await engine::Seconds(0.1);
  pointer_hand::Kill(hand);
  SetBoosters(true);
  SetTransparentBlock(true);
}
