/*
 * Tells whether a rule is the tap rule or derives from it; null gives false.
 */
#include "rule/IBomb.h"

#if __has_include("rule/MatchClickRule.h")
#include "rule/MatchClickRule.h"
#else
#include "board/MatchClickRule.h"
#endif

bool IBomb::IsTapRule(const LevelRule* rule) { return dynamic_cast<const MatchClickRule*>(rule) != nullptr; }
