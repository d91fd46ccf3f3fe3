/*
 * Passes this booster's own count and effect to the shared sending routine and awaits it.
 */
#include "rule/boosters/ExtraMovesBoosterMulti.h"

#include "rule/boosters/ExtraMovesBooster.h"

engine::Routine ExtraMovesBoosterMulti::Logic() {
  engine::Routine run = ExtraMovesBooster::SendMoves(engine::Ref<IBooster>(this), movesCount, effect);
  co_await std::move(run);
}
