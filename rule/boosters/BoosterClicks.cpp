/*
 * Switches click mode in both places that hold it: the shared flag and the scene's control.
 */
#include "rule/boosters/BoosterClicks.h"

#include "board/session/ControlAssistant.h"

void BoosterClicks::ChangeMode(bool click) {
  clickMode = click;
  if (ControlAssistant::HasMain())
    ControlAssistant::main()->ChangeMode(click ? ControlMode::Click : ControlMode::Regular);
}
