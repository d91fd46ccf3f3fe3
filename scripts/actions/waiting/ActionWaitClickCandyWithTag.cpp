/*
 * Spotlights the board contents of a tag and waits until the focus ends, then takes the hand and
 * the spotlight away. A script that ends during the wait does this in OnDialogueComplete instead,
 * where focusing_ tells that the spotlight is still on.
 */
#include "scripts/actions/waiting/ActionWaitClickCandyWithTag.h"

#include "board/view/UIFocus.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/actions/waiting/WaitSteps.h"
#include "scripts/presenters/PointerHand.h"

void ActionWaitClickCandyWithTag::Serialize(pugi::xml_node element) const {
  element.append_attribute("tag") = tag.c_str();
}

void ActionWaitClickCandyWithTag::Deserialize(pugi::xml_node element) {
  tag = script_values::RequiredText(element, "tag");
}

engine::Routine ActionWaitClickCandyWithTag::Logic() {
  UIFocus* focus = UIFocus::HasMain() ? UIFocus::main() : nullptr;
  if (!focus) co_return;
  focus->FocusOnCandyWithTag(tag, false);
  focusing_ = true;
  // The transparent block is lowered for the wait and raised again as the last step.
  wait_steps::TransparentBlock(false);
  hand_ = pointer_hand::Make(wait_steps::WorldPointOf(engine::GameObject::FindWithTag(tag)));
  co_await wait_steps::WhileFocusing();
  focusing_ = false;
  pointer_hand::Kill(hand_);
  // Looked up anew, because the focus may have been destroyed while the step waited.
  if (UIFocus::HasMain()) UIFocus::main()->NoFocusOnCandyWithTag(tag);
  wait_steps::TransparentBlock(true);
}

void ActionWaitClickCandyWithTag::OnDialogueComplete() {
  pointer_hand::Kill(hand_);
  if (!focusing_) return;
  focusing_ = false;
  if (UIFocus::HasMain()) UIFocus::main()->NoFocusOnCandyWithTag(tag);
}
