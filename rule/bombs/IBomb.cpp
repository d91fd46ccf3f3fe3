/*
 * Answers the tap-rule question with a run-time type check, and forwards shakes to the current
 * camera.
 */
#include "rule/bombs/IBomb.h"

#include "board/view/GameCamera.h"
#include "rule/MatchClickRule.h"

bool IBomb::IsTapRule(const LevelRule* rule) { return dynamic_cast<const MatchClickRule*>(rule) != nullptr; }

void IBomb::Shake(float stress) {
  if (GameCamera* cam = GameCamera::main.get()) cam->Shake(stress);
}
