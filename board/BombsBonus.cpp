/*
 * The bare co_return makes the body a coroutine that ends immediately.
 */
#include "board/BombsBonus.h"

engine::Routine BombsBonus::Logic() { co_return; }
