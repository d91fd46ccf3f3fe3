/*
 * Spotlights the objects of a tag, points the hand at them, waits for the focus to end and then
 * undoes its changes. The focusing_ flag is up from the spotlight to the end of the wait, which
 * tells OnDialogueComplete whether the sprites still have to go back to their old layer.
 */
#include "scripts/actions/waiting/ActionFocusSceneObjectWithTag.h"

#include "board/view/UIFocus.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/actions/waiting/WaitSteps.h"
#include "scripts/presenters/PointerHand.h"

void ActionFocusSceneObjectWithTag::Serialize(pugi::xml_node element) const {
  element.append_attribute("tag") = tag.c_str();
  element.append_attribute("oldLayer") = oldLayer.c_str();
  element.append_attribute("newLayer") = newLayer.c_str();
}

void ActionFocusSceneObjectWithTag::Deserialize(pugi::xml_node element) {
  tag = script_values::RequiredText(element, "tag");
  oldLayer = script_values::RequiredText(element, "oldLayer");
  newLayer = script_values::RequiredText(element, "newLayer");
}

engine::Routine ActionFocusSceneObjectWithTag::Logic() {
  UIFocus* focus = UIFocus::HasMain() ? UIFocus::main() : nullptr;
  // Without a focus there is nothing to light and nothing that could end the wait, so the step
  // ends at once.
  if (!focus) co_return;
  focus->FocusOnSceneObjectWithTag(tag, newLayer);
  focusing_ = true;
  wait_steps::TransparentBlock(false);
  const engine::Vector3 at = tag == "PictureFrame" ? engine::Vector3(2.5f, 7, 0)
                                                   : wait_steps::WorldPointOf(engine::GameObject::FindWithTag(tag));
  hand_ = pointer_hand::Make(at);
  co_await wait_steps::WhileFocusing();
  // Lowered before the cleanup, so a later OnDialogueComplete does not take the focus off a second
  // time.
  focusing_ = false;
  pointer_hand::Kill(hand_);
  // The focus is looked up again, because it may have gone during the wait.
  if (UIFocus::HasMain()) UIFocus::main()->NoFocusOnSceneObjectWithTag(tag, oldLayer);
  wait_steps::TransparentBlock(true);
}

void ActionFocusSceneObjectWithTag::OnDialogueComplete() {
  pointer_hand::Kill(hand_);
  if (!focusing_) return;
  focusing_ = false;
  if (UIFocus::HasMain()) UIFocus::main()->NoFocusOnSceneObjectWithTag(tag, oldLayer);
}
