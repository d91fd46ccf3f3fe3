/*
 * Lifts the UI elements bearing a tag through the main UIFocus, lowers the transparent block, puts
 * a hand at the tagged object and suspends until the focus ends. Logic and OnDialogueComplete
 * share focusing_ and hand_: the first clears both when the wait ends by itself, the second drops
 * the hand and the focus when the script ends during the wait.
 */
#include "scripts/actions/waiting/ActionWaitClickUiWithTag.h"

#include "board/view/UIFocus.h"
#include "engine/Log.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/actions/waiting/WaitSteps.h"
#include "scripts/presenters/PointerHand.h"

void ActionWaitClickUiWithTag::Serialize(pugi::xml_node element) const {
  element.append_attribute("tag") = tag.c_str();
  element.append_attribute("clickToHidePanel") = clickToHidePanel ? "true" : "false";
}

void ActionWaitClickUiWithTag::Deserialize(pugi::xml_node element) {
  tag = script_values::RequiredText(element, "tag");
  clickToHidePanel = script_values::ReadTruth(element, "clickToHidePanel");
}

engine::Routine ActionWaitClickUiWithTag::Logic() {
  UIFocus* focus = UIFocus::HasMain() ? UIFocus::main() : nullptr;
  if (!focus) co_return;
  if (!engine::GameObject::FindWithTag(tag)) {
    // A lit panel with nothing on it would hold the player for ever.
    engine::Log::Warn("ActionWaitClickUiWithTag: no object bears the tag \"{}\"; the step does not wait", tag);
    co_return;
  }
  focus->FocusOnUIWithTag(tag, clickToHidePanel);
  focusing_ = true;
  wait_steps::TransparentBlock(false);
  hand_ = pointer_hand::Make(wait_steps::WorldPointOf(engine::GameObject::FindWithTag(tag)));
  co_await wait_steps::WhileFocusing();
  focusing_ = false;
  pointer_hand::Kill(hand_);
  wait_steps::TransparentBlock(true);
}

void ActionWaitClickUiWithTag::OnDialogueComplete() {
  // Runs after a finished wait too: hand_ is null by then, so Kill does nothing, and focusing_ is
  // false.
  pointer_hand::Kill(hand_);
  if (!focusing_) return;
  focusing_ = false;
  if (UIFocus::HasMain()) UIFocus::main()->NoFocusOnItemWithTag(tag);
}
