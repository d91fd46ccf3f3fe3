#pragma once
// `morvi-sim play` and `morvi-sim playall`: play levels headless, with a fixed frame time and a
// fixed seed, through the input path of a player's touch.
//
//   play (--level N [--set Zumbrel|Levels] | --file DESIGN) [--seed S] [--bot NAME | --taps FILE]
//     prints one JSON line: {"level":N,"result":"win"|"lose","moves_used":..,"moves_left":..,
//     "score":..,"stars":..,"frames":..,"hash":"..."}; non-zero when the level does not start or
//     gets stuck. A taps file holds a slot a line ("x y" or "(x, y)"), or "--booster ID@x,y": the
//     in-level booster of that item is started at the rule's next wait and aimed or fired at the
//     slot, through the board input's click mode and Accept.
//   playall [--bot NAME] [--seed S] [--set Zumbrel|Levels] [--levels 1-10,20]
//     one line per level of the set (both sets when none is given; only the numbers --levels
//     names when it is given), then
//     "levels: N, won: W, lost: L, errors: E"; non-zero when E > 0.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/LevelRun.h"
#include "app/sim/ScratchFolder.h"

int RunPlay(const std::vector<std::string>& args);
int RunPlayAll(const std::vector<std::string>& args);

// What both commands share: for their run the player's data goes to a private scratch folder
// (removed when the process ends, also when it is stopped by a signal), so no saved record or
// preference of the player changes a result and no run leaves anything behind; only errors are
// logged. Each level starts from a new store in it (the files of the one before are removed) and
// the store is a scratch one (engine::PlayerPrefs::SetScratch): never synced to the disk.
class PlayData {
 public:
  PlayData();
  ~PlayData();
  PlayData(const PlayData&) = delete;
  PlayData& operator=(const PlayData&) = delete;

  // Removes the process's folder now: for a forked process that ends with _exit.
  static void EndProcess();
};

bool ParseNumber(const std::string& text, std::optional<int>& into);
bool ParseSeed(const std::string& text, std::uint32_t& into);

// Level numbers chosen by "--levels": "A", "A-B" or a comma-separated list of those; no span
// holds every level.
struct Ranges {
  std::vector<std::pair<int, int>> spans;
  bool Holds(int n) const;
};
bool ParseRanges(const std::string& text, Ranges& into);

// The level numbers of a resource folder's "level_N" designs, ascending.
std::vector<int> LevelNumbers(const std::string& folder);

// Plays one level with the bot as it would be played alone: a new player's data, the streams
// seeded afresh, the world reset afterwards. A level that does not start is reported in the
// outcome's error. The first plays the set's level N, the second a design's text (`source` names
// it in messages).
sim::Outcome PlayAlone(const std::string& set, int number, std::uint32_t seed, sim::Bot bot);
sim::Outcome PlayAloneText(const std::string& text, const std::string& source, std::uint32_t seed, sim::Bot bot);
