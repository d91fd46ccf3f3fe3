#pragma once
// Waits until the player has used a booster: an aimed booster waits for its target (the input is
// in Click mode) and then plays out; a booster that needs no target has run its step. While it
// waits the level rule runs a booster chosen during the script (the rule otherwise holds chosen
// boosters back while a script shows), and a player with no booster to use does not wait: the
// step ends with a log line.
#include "scripts/actions/ActionInfo.h"

class ActionWaitFinishBooster : public ActionInfo {
 public:
  ActionWaitFinishBooster() : ActionInfo("ActionWaitFinishBooster") {}
  void Serialize(pugi::xml_node) const override {}
  void Deserialize(pugi::xml_node) override {}
  engine::Routine Logic() override;
  void OnDialogueStart() override {}
  // A script that ends while the step waits gives the rule back its hold on chosen boosters.
  void OnDialogueComplete() override;

  // Some booster of the bar can start now: one is queued or the player owns one the session's
  // switches let start.
  static bool AnyBoosterCanStart();
};
