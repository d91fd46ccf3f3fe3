#pragma once
// Which list of a board a completion is about, and the board's completion event (kind, success).
#include "kit/content/Event.h"

namespace Morvi::Leaderboard {

enum class ETypeLeaderboard { Global = 0, Friend = 1 };

using MyEvent = Event<ETypeLeaderboard, bool>;

}  // namespace Morvi::Leaderboard
