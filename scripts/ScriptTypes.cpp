/*
 * Fills two registries that make objects from names. The first group goes to the engine's
 * component registry, the second to the map behind ActionInfo::types(), which holds a maker of
 * fresh actions per class name. ActionInfo::Parse searches that map by element name, so this must
 * run before the first script is parsed. Running it again adds no duplicate actions, as a later
 * maker replaces the earlier one under the same name.
 */
#include "scripts/ScriptTypes.h"

#include "engine/Templates.h"
#include "scripts/actions/kit/ActionAddBomb.h"
#include "scripts/actions/kit/ActionDelay.h"
#include "scripts/actions/kit/ActionHighlightSlots.h"
#include "scripts/actions/kit/ActionLimitInteraction.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/actions/kit/ActionSettings.h"
#include "scripts/actions/presenting/ActionFoxCharacter.h"
#include "scripts/actions/presenting/ActionHelper.h"
#include "scripts/actions/presenting/ActionSayWithImage.h"
#include "scripts/actions/waiting/ActionFocusSceneObjectWithTag.h"
#include "scripts/actions/waiting/ActionWaitClickBooster.h"
#include "scripts/actions/waiting/ActionWaitClickCandyWithTag.h"
#include "scripts/actions/waiting/ActionWaitClickSlots.h"
#include "scripts/actions/waiting/ActionWaitClickUiWithTag.h"
#include "scripts/actions/waiting/ActionWaitFinishBooster.h"
#include "scripts/actions/waiting/ActionWaitNextMove.h"
#include "scripts/dialogue/Dialogue.h"
#include "scripts/presenters/DialogueHelper.h"
#include "scripts/presenters/HandTutorialObject.h"

void RegisterScriptTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Dialogue>("Dialogue");
  ComponentRegistry::Register<HandTutorialObject>("HandTutorialObject");
  ComponentRegistry::Register<DialogueHelper>("DialogueHelper");

  // The string has to equal the one the action's constructor passes to ActionInfo. ToXML names the
  // element after className() and Parse looks that name up here, so a differing string would write
  // scripts that do not read back. The match is exact: "actiondelay" does not find "ActionDelay".
  ActionInfo::Register<ActionDelay>("ActionDelay");
  ActionInfo::Register<ActionAddBomb>("ActionAddBomb");
  ActionInfo::Register<ActionHighlightSlots>("ActionHighlightSlots");
  ActionInfo::Register<ActionLimitInteraction>("ActionLimitInteraction");
  ActionInfo::Register<ActionSettings>("ActionSettings");
  ActionInfo::Register<ActionSay>("ActionSay");
  ActionInfo::Register<ActionWaitClickSlots>("ActionWaitClickSlots");
  ActionInfo::Register<ActionWaitNextMove>("ActionWaitNextMove");
  ActionInfo::Register<ActionWaitClickBooster>("ActionWaitClickBooster");
  ActionInfo::Register<ActionWaitFinishBooster>("ActionWaitFinishBooster");
  ActionInfo::Register<ActionWaitClickUiWithTag>("ActionWaitClickUiWithTag");
  ActionInfo::Register<ActionWaitClickCandyWithTag>("ActionWaitClickCandyWithTag");
  ActionInfo::Register<ActionFocusSceneObjectWithTag>("ActionFocusSceneObjectWithTag");
  ActionInfo::Register<ActionSayWithImage>("ActionSayWithImage");
  ActionInfo::Register<ActionHelper>("ActionHelper");
  ActionInfo::Register<ActionFoxCharacter>("ActionFoxCharacter");
}
