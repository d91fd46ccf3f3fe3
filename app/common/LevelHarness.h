#pragma once
// The scene a level is played in, built in code so that the window game, the headless runner and
// the tests share it: the template registry, the project settings, the pools, the game camera, a
// canvas with the field area, and the level, session, field and control assistants. It starts a
// level from a design, steps frames with a fixed frame time and taps slots through the input a
// player's touch takes (the tap goes in at the slot's screen point).
//
// It also carries the bots that play a level headless and a digest of the board.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/session/PlayingMode.h"
#include "kit/values/ItemID.h"
#include "kit/values/int2.h"

class IBooster;
class LevelDesign;
class LevelRule;
class SessionInfo;
class Slot;

class LevelHarness {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;

  // The level sets: "Zumbrel" reads "ZumbrelLevels/", "Levels" reads "Levels/".
  static std::optional<std::string> SetFolder(const std::string& set);

  // Builds the scene in the current world. Template files that do not load are logged and kept in
  // `templateErrors`; the scene is still built from the rest.
  LevelHarness();
  ~LevelHarness();
  LevelHarness(const LevelHarness&) = delete;
  LevelHarness& operator=(const LevelHarness&) = delete;

  std::vector<std::string> templateErrors;
  // Why the scene or the level cannot be played; empty when it can.
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }

  // Starts a level from design text (`source` names it in messages); false with a reason in
  // `errors` when it does not load or start.
  bool StartText(const std::string& text, const std::string& source);
  // "ZumbrelLevels/level_" or "Levels/level_" followed by the number, by set name.
  bool StartLevel(int number, const std::string& set);

  // One frame of kFrameTime.
  void Step();
  long frames = 0;

  SessionInfo* session() const;
  LevelRule* rule() const;
  PlayingMode mode() const;
  // The rule takes a tap now: the session is playing, the rule waits for a tap and no tap is
  // being resolved.
  bool ReadyForTap() const;
  // Injects a tap at the screen point of the slot; false when there is no such slot.
  bool Tap(int2 position);

  // The slot a bot taps: `first` the first group the rule finds, `greedy` the largest (the first
  // of equals); without a group, the first bomb. None when nothing can be tapped.
  enum class Bot { first, greedy };
  static std::optional<Bot> BotNamed(const std::string& name);
  static std::optional<int2> ChooseTap(Bot bot);

  // How a played level ended.
  struct Outcome {
    int level = 0;
    bool won = false;
    // A fault: the level did not start, made no progress for 10 minutes of game time, or the
    // taps ran out while it waited for one.
    std::string error;
    bool tapsRanOut = false;
    int movesUsed = 0;
    int movesLeft = 0;
    int score = 0;
    int stars = 0;
    long frames = 0;
    std::string hash;
  };
  // No change of moves, score or board for this long of game time is a stuck level.
  static constexpr float kStuckSeconds = 600;
  // One line of a taps script: a tap on a slot, or an in-level booster started and aimed at it.
  struct TapLine {
    int2 at;
    ItemID booster = ItemID::None;  // None: a plain tap
  };
  // Plays the started level to its end: a bot chooses every tap, or the taps are taken in order
  // (a tap on a slot that starts nothing is simply spent). Frames are stepped until the session
  // routine has ended.
  Outcome Play(std::optional<Bot> bot, const std::vector<int2>& taps = {});
  // The same with booster lines: at the rule's next wait the booster is queued as the bar queues
  // it, the slot is tapped once it asks for one (click mode) and its choice is accepted. A line
  // whose booster the player holds none of is run anyway: the runner skips it.
  Outcome Play(std::optional<Bot> bot, const std::vector<TapLine>& lines);
  // The in-level booster template a booster line starts: the bar's one for the item, else any
  // booster template of it; none when the registry has none.
  static IBooster* BoosterFor(ItemID item);
  // The one-line JSON report of a played level.
  static std::string ToJson(const Outcome& outcome);

  // SHA-256 (hex) over every slot's position and contents (template names, colours), in board
  // order.
  static std::string BoardHash();

  // Drops the level statics (board maps, live list, session, event listeners) and clears the
  // world, templates included, so the next harness starts clean.
  static void ResetWorld();

 private:
  // One frame of a booster line while the booster runs: tap the slot once it asks for one,
  // accept three frames later, cancel when it still asks two seconds after that.
  void PlayBoosterLine(int2 at, long& tapped, long& accepted);
};
