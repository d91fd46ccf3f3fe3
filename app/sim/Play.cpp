/*
 * Plays one level headless and reports how it ended, for the command line (RunPlay) or for a
 * caller that plays many in turn (PlayAlone). Both take the same steps in the same order: a
 * PlayData opens a new preferences store, the random streams are seeded, a GameSceneLevel starts
 * the level, sim::Play runs it to its Outcome, and the world is reset. Successive PlayData objects
 * of a process share one scratch folder, and their destructor removes only the store inside it.
 */
#include "app/sim/Play.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

// The scratch folder of this process; a forked process makes its own (the parent's stays the
// parent's to remove).
std::unique_ptr<ScratchFolder>& FolderOfProcess() {
  static std::unique_ptr<ScratchFolder> folder;
  static pid_t owner = 0;
  // After a fork the static still holds the parent's pointer. It is released, not reset, because
  // deleting it would run ~ScratchFolder and remove the folder the parent still uses. The first
  // call passes here too, with owner 0 and nothing to release.
  if (owner != ::getpid()) {
    (void)folder.release();
    owner = ::getpid();
  }
  return folder;
}

std::string PrefsFile(const ScratchFolder* folder) {
  return !folder || folder->path().empty() ? ":memory:" : folder->path() + "/prefs.db";
}

void RemoveStore(const ScratchFolder* folder) {
  if (!folder || folder->path().empty()) return;
  const std::string file = PrefsFile(folder);
  std::error_code ignored;
  // The empty suffix is the database itself; SQLite keeps the next three beside it. A missing file
  // is no error, so a new folder passes too.
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lastgood"})
    std::filesystem::remove(file + suffix, ignored);
}

}  // namespace

PlayData::PlayData() {
  if (engine::Log::Level() < engine::LogLevel::Error) engine::Log::SetLevel(engine::LogLevel::Error);
  std::unique_ptr<ScratchFolder>& folder = FolderOfProcess();
  if (!folder) folder = std::make_unique<ScratchFolder>("morvi-sim");
  // Without a folder the run keeps its data in memory (SQLite's ":memory:" store).
  if (!folder->path().empty()) ::setenv("MORVI_DATA_DIR", folder->path().c_str(), 1);
  engine::PlayerPrefs::SetScratch(true);
  // Unsaved values are dropped and the old files removed before the path is set, because the new
  // store has the same file name as the one of the level before.
  engine::PlayerPrefs::ForgetUnsaved();
  RemoveStore(folder.get());
  engine::PlayerPrefs::SetPath(PrefsFile(folder.get()));
}

PlayData::~PlayData() {
  engine::PlayerPrefs::ForgetUnsaved();
  RemoveStore(FolderOfProcess().get());
}

void PlayData::EndProcess() {
  engine::PlayerPrefs::ForgetUnsaved();
  // A process that ends with _exit runs no static destructors, so the folder has to be deleted
  // here.
  FolderOfProcess().reset();
}

bool ParseNumber(const std::string& text, std::optional<int>& into) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: "12x" stops at the x and fails, as do an empty text, a leading
  // blank or plus sign and a value outside int. A minus sign is accepted. `into` changes only on
  // success.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  into = value;
  return true;
}

bool Ranges::Holds(int n) const {
  if (spans.empty()) return true;
  return std::any_of(spans.begin(), spans.end(), [n](auto s) { return n >= s.first && n <= s.second; });
}

bool ParseRanges(const std::string& text, Ranges& into) {
  size_t start = 0;
  // "1-10,20" gives (1, 10) and then (20, 20). The test is <= so that the empty part after a last
  // comma is still parsed, and refused; an empty text fails the same way. After the final part
  // start is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    const size_t dash = part.find('-');
    std::optional<int> a, b;
    if (!ParseNumber(part.substr(0, dash), a)) return false;
    if (dash == std::string::npos) b = a;
    else if (!ParseNumber(part.substr(dash + 1), b)) return false;
    // "0" and "5-3" fail here. Spans read before a bad part stay in `into`, so it means nothing
    // after a false.
    if (*a < 1 || *b < *a) return false;
    into.spans.emplace_back(*a, *b);
    start = end + 1;
  }
  return true;
}

bool ParseSeed(const std::string& text, std::uint32_t& into) {
  std::uint32_t value = 0;
  // The unsigned target makes from_chars refuse a minus sign, so a seed runs from 0 to 4294967295.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  into = value;
  return true;
}

std::vector<int> LevelNumbers(const std::string& folder) {
  std::vector<int> numbers;
  for (const std::string& name : engine::Resources::List(folder)) {
    const std::string stem = name.substr(0, name.find('.'));
    if (stem.rfind("level_", 0) != 0) continue;
    std::optional<int> n;
    // The digits start at index 6, after "level_". A stem such as "level_12b" is left out, since
    // ParseNumber wants a number to the end.
    if (ParseNumber(stem.substr(6), n)) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

namespace {

template <class Start>
sim::Outcome PlayAloneWith(int number, std::uint32_t seed, sim::Bot bot, Start start) {
  // The order matters: the store is replaced before the scene can read preferences, and the
  // streams are seeded before the level can draw from them.
  PlayData data;
  SeedRandomStreams(seed);
  sim::Outcome outcome;
  {
    GameSceneLevel game;
    if (game.ok() && start(game)) {
      outcome = sim::Play(game, bot);
    } else {
      outcome.error = game.errors.empty() ? "the level does not start" : game.errors.front();
    }
  }
  GameSceneLevel::ResetWorldKeepingTemplates();
  // A level that did not start leaves 0 here; the report then carries the requested number, which
  // is 0 for a design text.
  if (outcome.level == 0) outcome.level = number;
  return outcome;
}

}  // namespace

sim::Outcome PlayAlone(const std::string& set, int number, std::uint32_t seed, sim::Bot bot) {
  return PlayAloneWith(number, seed, bot, [&](GameSceneLevel& scene) { return scene.StartLevel(number, set); });
}

sim::Outcome PlayAloneText(const std::string& text, const std::string& source, std::uint32_t seed, sim::Bot bot) {
  return PlayAloneWith(0, seed, bot, [&](GameSceneLevel& scene) { return scene.StartText(text, source); });
}

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvi-sim play: %s\n", message.c_str());
  return 2;
}

// A slot: "x y", "x,y" or "(x, y)".
bool ParseCell(const std::string& text, int2& cell) {
  // Brackets and the comma are separators like blanks; what remains must be two integers.
  const size_t open = text.find('('), close = text.find(')');
  // Brackets come as a pair in the right order or not at all: "(3 4" and ")3, 4(" fail, while "(3,
  // 4)" is read below as 3 and 4.
  if ((open == std::string::npos) != (close == std::string::npos) || (open != std::string::npos && open > close))
    return false;
  if (std::count(text.begin(), text.end(), ',') > 1) return false;
  std::string numbers = text;
  for (char& c : numbers)
    if (c == '(' || c == ')' || c == ',' || c == '\t' || c == '\r') c = ' ';
  std::vector<int> values;
  for (size_t at = 0; at < numbers.size();) {
    if (numbers[at] == ' ') {
      ++at;
      continue;
    }
    size_t stop = numbers.find(' ', at);
    if (stop == std::string::npos) stop = numbers.size();
    std::optional<int> v;
    if (!ParseNumber(numbers.substr(at, stop - at), v)) return false;
    values.push_back(*v);
    at = stop;
  }
  if (values.size() != 2) return false;
  cell = int2(values[0], values[1]);
  return true;
}

// One tap a line, "x y" or "(x, y)", or an in-level booster aimed at a slot, "--booster ID@x,y"
// (ID an item name, such as BreakNChips); blank lines and lines starting with '#' are skipped.
std::optional<std::vector<sim::TapLine>> ReadTaps(const std::string& file, std::string& error) {
  const std::optional<std::string> text = engine::ReadFile(file, &error);
  if (!text) return std::nullopt;
  static const std::string kBooster = "--booster";
  std::vector<sim::TapLine> taps;
  size_t start = 0;
  // A file that ends with a newline gives one more, empty line, which is skipped. Counting in the
  // loop head numbers skipped lines too.
  for (int lineNo = 1; start <= text->size(); ++lineNo) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string where = file + ":" + std::to_string(lineNo) + ": ";
    sim::TapLine tap;
    if (line.compare(first, kBooster.size(), kBooster) == 0) {
      const std::string rest = line.substr(first + kBooster.size());
      const size_t name = rest.find_first_not_of(" \t");
      const size_t sign = rest.find('@');
      // For "--booster BreakNChips@3,4" rest is " BreakNChips@3,4", so name is 1, sign is 12 and
      // the ID is the 11 characters between. A name of 0 means that no blank follows the option,
      // and sign <= name that the ID is empty.
      if (name == std::string::npos || name == 0 || sign == std::string::npos || sign <= name ||
          !ParseCell(rest.substr(sign + 1), tap.at)) {
        error = where + "expected \"--booster ID@x,y\", got \"" + line + "\"";
        return std::nullopt;
      }
      const std::string id = rest.substr(name, sign - name);
      const std::optional<ItemID> item = FromString<ItemID>(id);
      // None marks a plain tap in TapLine, so it cannot be named as a booster.
      if (!item || *item == ItemID::None) {
        error = where + "unknown booster item \"" + id + "\"";
        return std::nullopt;
      }
      tap.booster = *item;
    } else if (!ParseCell(line, tap.at)) {
      error = where + "expected \"x y\" or \"(x, y)\", got \"" + line + "\"";
      return std::nullopt;
    }
    taps.push_back(tap);
  }
  return taps;
}

}  // namespace

int RunPlay(const std::vector<std::string>& args) {
  std::optional<int> level;
  std::string set, file, bot, tapsFile;  // no set: the one the remote setting chooses
  std::uint32_t seed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value it takes. With no argument left it returns false, no branch matches,
    // and the option ends as an unexpected argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--level" && value(v)) {
      if (!ParseNumber(v, level)) return Fail("--level wants a level number, got \"" + v + "\"");
    } else if (a == "--set" && value(v)) {
      set = v;
    } else if (a == "--file" && value(v)) {
      file = v;
    } else if (a == "--seed" && value(v)) {
      if (!ParseSeed(v, seed)) return Fail("--seed wants a number, got \"" + v + "\"");
    } else if (a == "--bot" && value(v)) {
      bot = v;
    } else if (a == "--taps" && value(v)) {
      tapsFile = v;
    } else {
      return Fail("unexpected argument \"" + a + "\"");
    }
  }
  // The two sides are equal when both or neither was given.
  if (level.has_value() == !file.empty()) return Fail("give either --level N or --file DESIGN");
  if (!bot.empty() && !tapsFile.empty()) return Fail("give either --bot NAME or --taps FILE");
  if (!set.empty() && !GameSceneLevel::SetFolder(set))
    return Fail("unknown level set \"" + set + "\" (Zumbrel or Levels)");
  std::optional<sim::Bot> player;
  std::vector<sim::TapLine> taps;
  if (!tapsFile.empty()) {
    std::string error;
    auto read = ReadTaps(tapsFile, error);
    if (!read) return Fail(error);
    taps = std::move(*read);
  } else {
    player = sim::BotNamed(bot.empty() ? "greedy" : bot);
    if (!player) return Fail("unknown bot \"" + bot + "\" (first, greedy or goal)");
  }

  // The design is read before PlayData exists, so a bad path returns 2, like other wrong input,
  // before a scratch folder is made.
  std::optional<std::string> text;
  std::string source;
  if (!file.empty()) {
    std::string error;
    text = engine::ReadFile(file, &error);
    if (!text) return Fail(error);
    source = file;
  }

  PlayData data;
  SeedRandomStreams(seed);
  GameSceneLevel game;
  bool started = game.ok();
  if (started) started = text ? game.StartText(*text, source) : game.StartLevel(*level, set);
  if (!started) {
    std::fprintf(stderr, "morvi-sim play: %s\n",
                 game.errors.empty() ? "the level does not start" : game.errors.front().c_str());
    GameSceneLevel::ResetWorld();
    return 1;
  }
  const sim::Outcome outcome = sim::Play(game, player, taps);
  GameSceneLevel::ResetWorld();
  // A win and a loss both return 0; 1 is for a level that did not start or ended in a fault.
  if (!outcome.error.empty()) {
    const std::string where = outcome.tapsRanOut ? tapsFile + ": " : std::string();
    std::fprintf(stderr, "morvi-sim play: level %d: %s%s\n", outcome.level, where.c_str(), outcome.error.c_str());
    return 1;
  }
  std::printf("%s\n", sim::ToJson(outcome).c_str());
  return 0;
}
