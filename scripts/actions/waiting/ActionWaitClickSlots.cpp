/*
 * Turns the listed positions into live slots, spotlights them and waits until the focus ends or is
 * gone. Logic and OnDialogueComplete both finish through EndSpotlight, and focusing_ makes sure
 * that the slots are put back once, whichever comes first.
 */
#include "scripts/actions/waiting/ActionWaitClickSlots.h"

#include <algorithm>

#include "board/slots/Slot.h"
#include "board/view/UIFocus.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/presenters/PointerHand.h"

void ActionWaitClickSlots::Serialize(pugi::xml_node element) const {
  script_values::WriteSlots(element, "slots", slots);
  element.append_attribute("focusType") = focusType.c_str();
}

void ActionWaitClickSlots::Deserialize(pugi::xml_node element) {
  script_values::ReadSlots(element, "slots", slots);
  focusType = script_values::RequiredText(element, "focusType");
}

namespace {

// The registered class name of what the slot holds on top.
std::string TypeName(const Slot* slot) {
  // A slot that reports no type and a type that is not registered both give an empty name.
  const std::type_info* type = slot->GetCurrentType();
  const engine::ComponentType* registered = type ? engine::ComponentRegistry::Find(*type) : nullptr;
  return registered ? registered->name : std::string();
}

}  // namespace

engine::Routine ActionWaitClickSlots::Logic() {
  UIFocus* focus = UIFocus::main();
  std::vector<Slot*> targets;
  // The loop goes over the board, not the list, so a position listed twice adds its slot once and
  // one that is not on the board adds none: (2,3), (2,3), (9,9) with only (2,3) active gives one
  // target.
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && std::find(slots.begin(), slots.end(), position) != slots.end()) targets.push_back(s);
  if (!focus || targets.empty()) {
    engine::Log::Warn("ActionWaitClickSlots: none of the slots {} is on the board; the step does not wait",
                      script_values::SlotsText(slots));
    co_return;
  }
  // The focus can be destroyed during the wait; the reference then reads as null, which ends the
  // loop.
  engine::Ref<UIFocus> focusRef = focus;
  focus->FocusOnSlots(targets, true);
  focusing_ = true;
  UIFocus::ActivePanel(focus->transparentCanvasBlock.get(), false);
  std::vector<Slot*> preferred;
  for (Slot* s : targets)
    if (s->GetCurrentContent() && TypeName(s) == focusType) preferred.push_back(s);
  // The pool cannot be empty, since targets was checked above. With five targets of which two hold
  // a focusType, the hand picks between those two; with none, among all five.
  const std::vector<Slot*>& pool = preferred.empty() ? targets : preferred;
  Slot* pointed = pool[size_t(engine::Random::Range(0, int(pool.size())))];
  hand_ = pointer_hand::Make(pointed->transform()->position());
  while (focusRef.get() && focusRef.get()->IsFocusing) co_await engine::NextFrame();
  // Puts the slots back before the transparent block is raised again.
  EndSpotlight();
  if (UIFocus* f = focusRef.get()) UIFocus::ActivePanel(f->transparentCanvasBlock.get(), true);
}

// Can be called before, during or after the wait: without a raised flag it only deals with the
// hand.
void ActionWaitClickSlots::EndSpotlight() {
  pointer_hand::Kill(hand_);
  if (!focusing_) return;
  focusing_ = false;
  if (UIFocus* f = UIFocus::main()) f->NoFocusOnSlots({});
}

void ActionWaitClickSlots::OnDialogueComplete() { EndSpotlight(); }
