/*
 * Gives the player a booster if there is none, then spotlights its button and waits. The grant
 * comes at the script's start, ahead of the step, which checks the count again and makes sure the
 * button exists before it dims anything. While the step waits focusing_ is up, so a script that
 * ends early knows that the button has to be put back.
 */
#include "scripts/actions/waiting/ActionWaitClickBooster.h"

#include "board/session/SessionInfo.h"
#include "board/view/UIFocus.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/IBoosterEconomy.h"
#include "scripts/actions/ScriptValues.h"
#include "scripts/actions/waiting/WaitSteps.h"
#include "scripts/presenters/PointerHand.h"

void ActionWaitClickBooster::Serialize(pugi::xml_node element) const {
  element.append_attribute("boosterID") = int(boosterID);
}

void ActionWaitClickBooster::Deserialize(pugi::xml_node element) {
  int id = int(boosterID);
  script_values::ReadInt(element, "boosterID", id, true);
  boosterID = ItemID(id);
}

// Level 12 and id 3 give "TutorialBooster12_3"; the underscore keeps this apart from level 1 and
// id 23. The key is stored with the player's preferences, so a change of its form would make
// earlier grants forgotten.
std::string ActionWaitClickBooster::GrantKey(int level, ItemID id) {
  return "TutorialBooster" + std::to_string(level) + "_" + std::to_string(int(id));
}

namespace {

// With no current user the count is 0, the same as owning none.
int Owned(ItemID id) {
  CurrentUser* user = CurrentUser::main();
  return user ? user->Item(id) : 0;
}

}  // namespace

void ActionWaitClickBooster::OnDialogueStart() {
  if (Owned(boosterID) > 0) return;
  // Without a session the level counts as 0, so such grants are recorded under level 0.
  const int level = SessionInfo::current ? SessionInfo::current->level() : 0;
  const std::string key = GrantKey(level, boosterID);
  // A script that was cut short after its grant gave it already.
  if (engine::PlayerPrefs::GetInt(key, 0) == 1) return;
  engine::Log::Info("Free 1 booster cho user trong tutorial");
  // The game manager's grant, without the fly-in.
  if (IBoosterEconomy::Get().SaveItems(boosterID, 1, "FreeBoosterTutorial", "Tutorial")) {
    // Recorded only after the economy has accepted the grant, so a refused one is tried again at
    // the next start. It is saved at once, so the record outlives a script that is cut short.
    engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
  }
}

engine::Routine ActionWaitClickBooster::Logic() {
  // The grant at the script's start is credited at once; a player who still has none (this
  // level's script gave one before and it was used, a grant refused) would wait for ever.
  if (Owned(boosterID) <= 0) {
    engine::Log::Warn("ActionWaitClickBooster: the player has no {}; the step does not wait", ::ToString(boosterID));
    co_return;
  }
  UIFocus* focus = UIFocus::HasMain() ? UIFocus::main() : nullptr;
  engine::GameObject* button = focus ? focus->FocusItemOf(boosterID) : nullptr;
  // Both are checked before the panel dims: a spotlight without a button would leave nothing to
  // press.
  if (!focus || !button) {
    engine::Log::Warn("ActionWaitClickBooster: the booster bar has no button for {}; the step does not wait",
                      ::ToString(boosterID));
    co_return;
  }
  if (auto* b = button->GetComponent<BoosterButton>()) b->Refresh();
  focus->FocusOnItemWithID(boosterID, false);
  focusing_ = true;
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->ShowImageTutorial(boosterID);
  wait_steps::TransparentBlock(false);
  hand_ = pointer_hand::Make(wait_steps::WorldPointOf(button));
  co_await wait_steps::WhileFocusing();
  // From here on OnDialogueComplete leaves the button alone.
  focusing_ = false;
  pointer_hand::Kill(hand_);
  wait_steps::TransparentBlock(true);
}

void ActionWaitClickBooster::OnDialogueComplete() {
  pointer_hand::Kill(hand_);
  // The flag is down if the step never ran, ended early or finished its wait; in those cases there
  // is no focus to take off.
  if (!focusing_) return;
  focusing_ = false;
  if (UIFocus::HasMain()) UIFocus::main()->NoFocusOnItemWithID(boosterID);
}
