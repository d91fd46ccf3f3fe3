#pragma once
// A pause of `duration` seconds of game time; the element's text holds the seconds.
#include "scripts/actions/ActionInfo.h"

class ActionDelay : public ActionInfo {
 public:
  float duration = 1;

  ActionDelay() : ActionInfo("ActionDelay") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  // The seconds with two decimals, then " sec.".
  std::string GetDetails() const override;
};
