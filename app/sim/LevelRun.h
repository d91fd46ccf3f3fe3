#pragma once
// Playing a started level headless to its end in the level scene: the bots that choose taps, the
// taps scripts with booster lines, the report of how the level ended, and a digest of the board.
#include <optional>
#include <string>
#include <vector>

#include "kit/values/ItemID.h"
#include "kit/values/int2.h"

class IBooster;
class GameSceneLevel;

namespace sim {

// The slot a bot taps: `first` the first group the rule finds, `greedy` the largest (the first
// of equals), `goal` the one a player aiming at the goals would take: its size, and four times
// that for every content in it or beside it that a hit can destroy and that is not a plain chip
// (the largest of equals), or a bomb whose blast reaches more of those contents; without a
// group, the first bomb.
enum class Bot { first, greedy, goal };
std::optional<Bot> BotNamed(const std::string& name);
// None when nothing can be tapped.
std::optional<int2> ChooseTap(Bot bot);

// How a played level ended.
struct Outcome {
  int level = 0;
  bool won = false;
  // A fault: the level did not start, made no progress for 10 minutes of game time, or the
  // taps ran out while it waited for one.
  std::string error;
  bool tapsRanOut = false;
  int movesUsed = 0;
  // The counter when the level ended; the end bonus may have spent what the goals left over.
  int movesLeft = 0;
  // The counter when the first tap was chosen.
  int movesAtStart = 0;
  int score = 0;
  int stars = 0;
  long frames = 0;
  std::string hash;
};
// No change of moves, score or board for this long of game time is a stuck level.
constexpr float kStuckSeconds = 600;

// One line of a taps script: a tap on a slot, or an in-level booster started and aimed at it.
struct TapLine {
  int2 at;
  ItemID booster = ItemID::None;  // None: a plain tap
};

// Plays the scene's started level to its end: a bot chooses every tap, or the taps are taken in
// order (a tap on a slot that starts nothing is simply spent). Frames are stepped until the
// session routine has ended.
Outcome Play(GameSceneLevel& scene, std::optional<Bot> bot, const std::vector<int2>& taps = {});
// The same with booster lines: at the rule's next wait the booster is queued as the bar queues it,
// the slot is tapped once it asks for one (click mode) and its choice is accepted. A line whose
// booster the player holds none of is run anyway: the runner skips it.
Outcome Play(GameSceneLevel& scene, std::optional<Bot> bot, const std::vector<TapLine>& lines);
// The in-level booster template a booster line starts: the bar's one for the item, else any
// booster template of it; none when the registry has none.
IBooster* BoosterFor(ItemID item);
// The one-line JSON report of a played level.
std::string ToJson(const Outcome& outcome);

// SHA-256 (hex) over every slot's position and contents (template names, colours), in board
// order.
std::string BoardHash();

}  // namespace sim
