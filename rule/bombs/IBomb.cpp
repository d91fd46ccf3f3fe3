#include "rule/bombs/IBomb.h"

#include "rule/MatchClickRule.h"

bool IBomb::IsTapRule(const LevelRule* rule) { return dynamic_cast<const MatchClickRule*>(rule) != nullptr; }
