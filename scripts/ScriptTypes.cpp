#include "scripts/ScriptTypes.h"

#include "engine/Templates.h"
#include "scripts/actions/kit/ActionAddBomb.h"
#include "scripts/actions/kit/ActionDelay.h"
#include "scripts/actions/kit/ActionHighlightSlots.h"
#include "scripts/actions/kit/ActionLimitInteraction.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/actions/kit/ActionSettings.h"
#include "scripts/actions/waiting/ActionWaitClickSlots.h"
#include "scripts/actions/waiting/ActionWaitNextMove.h"
#include "scripts/dialogue/Dialogue.h"
#include "scripts/presenters/DialogueHelper.h"
#include "scripts/presenters/HandTutorialObject.h"

void RegisterScriptTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Dialogue>("Dialogue");
  ComponentRegistry::Register<HandTutorialObject>("HandTutorialObject");
  ComponentRegistry::Register<DialogueHelper>("DialogueHelper");

  ActionInfo::Register<ActionDelay>("ActionDelay");
  ActionInfo::Register<ActionAddBomb>("ActionAddBomb");
  ActionInfo::Register<ActionHighlightSlots>("ActionHighlightSlots");
  ActionInfo::Register<ActionLimitInteraction>("ActionLimitInteraction");
  ActionInfo::Register<ActionSettings>("ActionSettings");
  ActionInfo::Register<ActionSay>("ActionSay");
  ActionInfo::Register<ActionWaitClickSlots>("ActionWaitClickSlots");
  ActionInfo::Register<ActionWaitNextMove>("ActionWaitNextMove");
}
