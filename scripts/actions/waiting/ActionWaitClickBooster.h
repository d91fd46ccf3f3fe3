#pragma once
// Waits for a press on the button of one booster: the button is lifted above a dim panel (only it
// takes the press) with the pointer hand on it, and the booster's picture tutorial shows. A player
// who owns none of the booster is given one when the script starts, once per level: a replay of a
// script cut short does not give another, and a player who has none when the step comes does not
// wait (a log line).
#include "kit/values/ItemID.h"
#include "scripts/actions/ActionInfo.h"

class ActionWaitClickBooster : public ActionInfo {
 public:
  ItemID boosterID = ItemID::None;

  ActionWaitClickBooster() : ActionInfo("ActionWaitClickBooster") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueStart() override;
  // A script that ends while the step waits puts the button back and takes the hand away.
  void OnDialogueComplete() override;

  // The preference that records the grant of the level's script.
  static std::string GrantKey(int level, ItemID id);

 private:
  bool focusing_ = false;
  engine::Ref<class HandTutorialObject> hand_;
};
