/*
 * Runs the registration function of each layer in turn, the engine's first and the game's layers
 * after it; a static flag set before the first registration turns later calls into no-ops.
 */
#include "app/common/Bootstrap.h"

#include "board/BoardTypes.h"
#include "content/ContentTypes.h"
#include "economy/EconomyTypes.h"
#include "engine/EngineTypes.h"
#include "flow/FlowTypes.h"
#include "kit/KitTypes.h"
#include "online/OnlineTypes.h"
#include "retention/RetentionTypes.h"
#include "rule/RuleTypes.h"
#include "scripts/ScriptTypes.h"

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineTypes();
  RegisterKitTypes();
  RegisterBoardTypes();
  RegisterRuleTypes();
  RegisterContentTypes();
  RegisterFlowTypes();
  RegisterEconomyTypes();
  RegisterScriptTypes();
  RegisterRetentionTypes();
  RegisterOnlineTypes();
}
