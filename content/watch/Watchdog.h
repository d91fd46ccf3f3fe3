#pragma once
// Waits on something a content does not control (an effect reaching its target, an effect
// ending) with a limit: the effect's expected time plus a margin. Past the limit the wait logs a
// line naming what it waited for and goes on as if it had arrived, so an effect that never ends
// cannot hang the level.
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace Watchdog {

// A margin on top of every expected time (seconds of game time).
inline constexpr float kMargin = 1.f;

// Waits frame by frame while `pending` answers true, at most `expected` + kMargin seconds of
// game time. When the limit ends the wait, logs "<what>: gave up waiting after <t> s" and sets
// `*expired` (when given).
engine::Routine While(std::function<bool()> pending, float expected, std::string what,
                      std::shared_ptr<bool> expired = nullptr);

}  // namespace Watchdog
