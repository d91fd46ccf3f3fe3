/*
 * Turns the words of a script command into steps for the runner, and holds the table that ties
 * each command name to its help text and function. A command function checks its words at once;
 * when they are wrong it sets the error, returns false and queues nothing. Otherwise it queues
 * lambdas that look up game objects and act when their turn comes. A step answers Now, NextFrame
 * or Again, and what it must remember between runs lives in shared pointers. The end of the file
 * builds the JSON state line, with the tutorial, retention and online helpers adding their keys to
 * the same object.
 */
#include "app/common/ScriptCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/common/GameApp.h"
#include "app/common/OnlineState.h"
#include "app/common/LeaderboardCommands.h"
#include "app/common/RetentionState.h"
#include "app/common/ScriptRunner.h"
#include "app/common/ServiceCommands.h"
#include "app/common/ShareCommands.h"
#include "app/common/SocialCommands.h"
#include "app/common/TutorialState.h"
#include "board/session/LevelRule.h"
#include "board/session/PlayingMode.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalBilling.h"
#include "engine/services/backend/GameBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/InboxService.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/values/EnumText.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "rule/MatchClickRule.h"
#include "scripts/dialogue/Dialogue.h"

using engine::GameObject;
using Result = ScriptRunner::Result;
using Words = ScriptCommand::Words;

namespace {

// Frame time a wait lets pass without any game time before it gives up.
constexpr double kStandStill = 60;
// The longest wait of a script, in seconds of game time, and the farthest one clock move goes.
constexpr double kLongestWait = 24 * 60 * 60;
// This is 527040 minutes, the figure that the clock command's error and help text spell out, so
// the three must change together.
constexpr double kLongestClockMinutes = 366 * 24 * 60;

// A name matches an object of that name; a path "A/B" also needs the parents' names to match.
bool Matches(const GameObject* go, const std::vector<std::string>& path) {
  const engine::Transform* t = go->transform();
  // Compares from the last part upwards: for "A/B" the object must be called B and its direct
  // parent A. Ancestors above the first part are not looked at, so "A/B" also matches an object at
  // X/A/B.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    if (!t || t->gameObject()->name != *it) return false;
    t = t->parent();
  }
  return true;
}

// The active UI object the name points at: the one drawn on top when several match.
engine::UIRect* FindUi(const std::string& name) {
  std::vector<std::string> path;
  std::stringstream in(name);
  for (std::string part; std::getline(in, part, '/');) path.push_back(part);
  // An empty name yields no parts, and an empty path would match every object, so it must stop
  // here.
  if (path.empty()) return nullptr;
  engine::UIRect* found = nullptr;
  // There is no early return in this loop because each later match replaces the one before, which
  // leaves the last match in drawing order.
  for (const engine::Canvas::Item& item : engine::Canvas::CollectAll()) {
    // Walk up from each drawn graphic: the named object may be the graphic or a parent.
    for (engine::Transform* t = item.graphic->transform(); t; t = t->parent()) {
      GameObject* go = t->gameObject();
      // The walk ends at the nearest matching object, even when that one has no UIRect, and goes
      // on with the next drawn item.
      if (Matches(go, path)) {
        if (auto* r = go->GetComponent<engine::UIRect>()) found = r;
        break;
      }
    }
  }
  // A drawn match wins over an undrawn one. The scan below takes the first fitting object in the
  // world's order and has to skip templates, inactive and destroyed objects itself.
  if (found) return found;
  // An active object with nothing drawn on it.
  for (GameObject* go : engine::World::Get().objects())
    if (go && !go->isTemplate() && go->activeInHierarchy() && !go->IsDestroyed() && Matches(go, path))
      if (auto* r = go->GetComponent<engine::UIRect>()) return r;
  return nullptr;
}

// Searching from position 0 tests the start of the path only: "Popups/Shop" becomes "Shop", while
// "A/Popups/Shop" stays as it is.
std::string ShortName(const std::string& path) {
  const std::string prefix = "Popups/";
  return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

BaseScene* CurrentScene() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->baseScene() : nullptr;
}

// A popup that is closing no longer counts as open. Names are compared with and without the
// "Popups/" prefix, so a script may use either form.
bool PopupOpen(const std::string& name) {
  BaseScene* scene = CurrentScene();
  if (!scene) return false;
  for (const auto& r : scene->popups())
    if (!r.closing && r.popup.IsPresent() && (r.name == name || ShortName(r.name) == ShortName(name))) return true;
  return false;
}

bool Click(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("click", args, 1, 1, error)) return false;
  const std::string name = args[0];
  // The step keeps its own copy of the name and looks the object up only when it runs, so a script
  // can click something that an earlier command brings up.
  runner.PushTouch([&runner, name]() -> std::optional<engine::Vector2> {
    engine::UIRect* r = FindUi(name);
    if (!r) {
      runner.Fail("no active UI object \"" + name + "\" to click");
      return std::nullopt;
    }
    // The layout has to be arranged before the rectangle is read, or the centre could come from a
    // position that the layout has yet to change.
    engine::LayoutGroup::ArrangeChain(r->transform());
    const engine::Rect s = r->GetScreenRect();
    return engine::Vector2{s.x + s.width / 2, s.y + s.height / 2};
  });
  return true;
}

// The largest (or smallest) group's first slot once the level waits for a tap; nothing once it
// has ended.
void TapGroup(ScriptRunner& runner, bool largest) {
  // The -1 means that the time limit has not started. It is set on the step's first run, so time
  // spent on earlier commands does not count. The other two pointers carry the touch position and
  // whether there was a press over to the release step.
  auto deadline = std::make_shared<double>(-1);
  auto at = std::make_shared<engine::Vector2>();
  auto pressed = std::make_shared<bool>(false);
  runner.Push([&runner, deadline, at, pressed, largest] {
    if (*deadline < 0) *deadline = engine::Time::unscaledTime + 60;
    SessionInfo* session = SessionInfo::current.get();
    LevelRule* rule = session ? session->rule.get() : nullptr;
    BaseScene* scene = CurrentScene();
    // No level, a finished level or an open popup ends the step without a press and without a
    // failure. A script can therefore list more taps than the level turns out to need.
    if (!session || !rule || rule->GetMode() == PlayingMode::NA || rule->GetMode() == PlayingMode::YouWin ||
        rule->GetMode() == PlayingMode::YouLose || (scene && !scene->currentPopups().empty()))
      return Result::Now;
    // All of these must hold at once: play is running, clicks are enabled, the rule waits, no
    // match is under way, moves are left and the tutorial does not hold taps back. Until then the
    // step repeats, up to the 60 s limit.
    const bool ready = session->isPlaying && !rule->disableClick && rule->GetMode() == PlayingMode::Wait &&
                       !MatchClickRule::matching && session->GetMovesCount() > 0 && !tutorial_state::HoldsTaps();
    engine::Camera* camera = engine::Camera::main();
    if (!ready || !camera) {
      if (engine::Time::unscaledTime >= *deadline) {
        runner.Fail("the level did not wait for a tap within 60 s");
        return Result::Now;
      }
      return Result::Again;
    }
    Slot* best = nullptr;
    size_t size = 0;
    // A group the tutorial lets the player tap, at a slot it lets through.
    for (const std::vector<Slot*>& group : MatchClickRule::FindMoves()) {
      // This iterator hides the outer touch position of the same name inside the loop. A group
      // without a slot that the tutorial lets through is passed over, whatever its size.
      const auto at = std::find_if(group.begin(), group.end(), tutorial_state::TakesTap);
      // The comparison is strict, so the first group wins a tie: with sizes 3, 5 and 5, the
      // largest is the second group and the smallest is the first.
      if (at != group.end() && (!best || (largest ? group.size() > size : group.size() < size))) {
        size = group.size();
        best = *at;
      }
    }
    // A tutorial step that waits for a slot no group takes in (a bomb): that slot.
    if (!best) best = tutorial_state::SpotlitSlot();
    // With neither a group nor a spotlit slot there is nothing to touch, and the command ends
    // quietly.
    if (!best) return Result::Now;
    const engine::Vector3 p = camera->WorldToScreenPoint(best->transform()->position());
    *at = {p.x, p.y};
    // Only the press is sent here. The release comes from the next step, after a frame, so the
    // game sees the two in separate frames.
    engine::Input::InjectTouch(engine::TouchPhase::Began, *at);
    *pressed = true;
    return Result::NextFrame;
  });
  // This step is queued in every case, so it checks the flag: without a press it must not send a
  // release, and it only lets a frame pass.
  runner.Push([at, pressed] {
    if (*pressed) engine::Input::InjectTouch(engine::TouchPhase::Ended, *at);
    return Result::NextFrame;
  });
}

bool Tap(ScriptRunner& runner, const Words& args, std::string& error) {
  if (args.size() == 1 && (args[0] == "best" || args[0] == "worst")) {
    TapGroup(runner, args[0] == "best");
    return true;
  }
  if (!ScriptCommand::Arity("tap", args, 2, 2, error)) return false;
  double x = 0, y = 0;
  // Comparing with floor accepts negative numbers and "3.0" but refuses "2.5". The limit of 1e6
  // keeps the conversion to int below in range, since converting a double that does not fit is
  // undefined.
  if (!ScriptCommand::ParseNumber(args[0], x) || !ScriptCommand::ParseNumber(args[1], y) || x != std::floor(x) ||
      y != std::floor(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6) {
    error = "tap needs two whole numbers";
    return false;
  }
  const int2 pos{int(x), int(y)};
  runner.PushTouch([&runner, pos]() -> std::optional<engine::Vector2> {
    auto it = Slot::all.find(pos);
    engine::Camera* camera = engine::Camera::main();
    // The slot is looked up when the step runs, against the board of that moment. A position that
    // is not in the map, an entry without a slot and a missing camera all fail with the same
    // message.
    if (it == Slot::all.end() || !it->second || !camera) {
      runner.Fail("no board slot at (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ")");
      return std::nullopt;
    }
    const engine::Vector3 p = camera->WorldToScreenPoint(it->second->transform()->position());
    return engine::Vector2{p.x, p.y};
  });
  return true;
}

// A command that sets how the next call of a local stand-in ends: `Local::OutcomeNamed` reads the
// word, `Service::Get()` is the service in use, which must be the stand-in.
template <class Local, class Service>
bool NextOutcome(ScriptRunner& runner, const char* name, const Words& args, const char* expected, const char* notLocal,
                 std::string& error) {
  if (!ScriptCommand::Arity(name, args, 1, 1, error)) return false;
  // A wrong word is refused while the command is read, but whether the service is the local one is
  // tested only when the step runs.
  const auto outcome = Local::OutcomeNamed(args[0]);
  if (!outcome) {
    error = std::string(name) + " needs " + expected;
    return false;
  }
  runner.Push([&runner, notLocal, o = *outcome] {
    auto* local = dynamic_cast<Local*>(&Service::Get());
    if (!local) {
      runner.Fail(notLocal);
      return Result::Now;
    }
    // The outcome applies to the next call, so the script has to give this command before the
    // click that starts the ad or the purchase.
    local->SetNextOutcome(o);
    return Result::Now;
  });
  return true;
}

bool Ad(ScriptRunner& runner, const Words& args, std::string& error) {
  return NextOutcome<engine::services::LocalAdNetwork, engine::services::AdNetwork>(
      runner, "ad", args, "rewarded, closed or unavailable", "the ads are not the local stand-in", error);
}

bool Store(ScriptRunner& runner, const Words& args, std::string& error) {
  return NextOutcome<engine::services::LocalBilling, engine::services::Billing>(
      runner, "store", args, "ok, cancel, fail or unavailable", "the store is not the local test store", error);
}

bool Tutorials(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("tutorials", args, 1, 1, error)) return false;
  if (args[0] != "on" && args[0] != "off") {
    error = "tutorials needs on or off";
    return false;
  }
  // The flag is set in queue order and stays until another tutorials command changes it, so it
  // must come before the command that enters the level.
  runner.Push([on = args[0] == "on"] {
    Dialogue::enabled = on;
    return Result::Now;
  });
  return true;
}

bool Back(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("back", args, 0, 0, error)) return false;
  runner.Push([] {
    engine::Input::InjectKey(engine::Key::Escape);
    return Result::NextFrame;
  });
  return true;
}

bool Type(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("type", args, 1, 8, error)) return false;
  std::string text;
  // The blank goes before every word except the first: "hello", "big" and "world" become "hello
  // big world".
  for (const auto& w : args) text += (text.empty() ? "" : " ") + w;
  runner.Push([text] {
    engine::Input::InjectText(text);
    return Result::NextFrame;
  });
  return true;
}

bool Erase(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("erase", args, 1, 1, error)) return false;
  double n = 0;
  if (!ScriptCommand::ParseNumber(args[0], n) || n != std::floor(n) || n < 1 || n > 200) {
    error = "erase needs a whole number from 1 to 200";
    return false;
  }
  // Queues one step for each key press, so every backspace gets its own frame: "erase 3" pushes
  // three steps.
  for (int i = 0; i < int(n); ++i)
    runner.Push([] {
      engine::Input::InjectKey(engine::Key::Backspace);
      return Result::NextFrame;
    });
  return true;
}

bool Wait(ScriptRunner& runner, const Words& args, std::string& error) {
  double seconds = 0;
  if (!ScriptCommand::Arity("wait", args, 1, 1, error)) return false;
  if (!ScriptCommand::ParseNumber(args[0], seconds) || seconds < 0 || seconds > kLongestWait) {
    error = "wait needs a number of seconds from 0 to 86400 (a day)";
    return false;
  }
  // Game time: none passes while the game is paused, so a wait that sees the game stand still
  // for a minute of frames fails instead of spinning for ever.
  auto until = std::make_shared<double>(-1);
  auto still = std::make_shared<std::pair<double, double>>(-1, 0);  // game time seen, frame time since
  runner.Push([&runner, until, still, seconds] {
    // The small slack absorbs rounding in summed frame times. Ten frames of 0.1 s add up to
    // slightly less than 1, and without the slack "wait 1" would need one more frame.
    if (*until < 0) *until = engine::Time::time + seconds - 1e-9;
    if (engine::Time::time >= *until) return Result::Now;
    // Every change of game time restarts the stand-still count. The initial -1 differs from any
    // real game time, so the first run stores both clocks before the difference below is taken.
    if (still->first != engine::Time::time) *still = {engine::Time::time, engine::Time::unscaledTime};
    if (engine::Time::unscaledTime - still->second >= kStandStill) {
      runner.Fail("wait: no game time passes (is the game paused?)");
      return Result::Now;
    }
    return Result::Again;
  });
  return true;
}

bool Until(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("until", args, 2, 3, error)) return false;
  const std::string kind = args[0], name = args[1];
  if (kind != "popup" && kind != "scene") {
    error = "until needs \"popup NAME\" or \"scene NAME\"";
    return false;
  }
  double seconds = 10;
  if (args.size() == 3 && (!ScriptCommand::ParseNumber(args[2], seconds) || seconds < 0 || seconds > kLongestWait)) {
    error = "until needs a number of seconds from 0 to 86400 (a day)";
    return false;
  }
  auto deadline = std::make_shared<double>(-1);
  runner.Push([&runner, kind, name, seconds, deadline] {
    // The limit runs on unscaled time, so unlike wait it also runs out while the game is paused.
    if (*deadline < 0) *deadline = engine::Time::unscaledTime + seconds;
    // The condition is tested before the limit, so a limit of 0 still gives one check, and a popup
    // that opens in the very last frame counts as shown.
    const bool holds = kind == "popup" ? PopupOpen(name) : engine::World::Get().sceneName() == name;
    if (holds) return Result::Now;
    if (engine::Time::unscaledTime >= *deadline) {
      // The g format prints the limit as the script would write it, 10 and not 10.000000.
      runner.Fail(kind + " " + name + " did not show within " + fmt::format("{:g}", seconds) + " s");
      return Result::Now;
    }
    return Result::Again;
  });
  return true;
}

bool Clock(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("clock", args, 1, 1, error)) return false;
  double minutes = 0;
  // The plus sign is required and cut off before parsing: "+90" gives 90 and "90" is refused. A
  // lone "+" leaves an empty text, which does not parse, and "+-5" falls to the test for negative
  // values.
  if (args[0].empty() || args[0][0] != '+' || !ScriptCommand::ParseNumber(args[0].substr(1), minutes) || minutes < 0 ||
      minutes > kLongestClockMinutes) {
    error = "clock needs +MINUTES, at most 527040 (366 days)";
    return false;
  }
  runner.Push([minutes] {
    GameApp::MoveClock(TimeSpan::FromMinutes(minutes));
    return Result::NextFrame;
  });
  return true;
}

bool Progress(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("progress", args, 1, 1, error)) return false;
  double level = 0;
  if (!ScriptCommand::ParseNumber(args[0], level) || level != std::floor(level) || level < 1 || level > 10000) {
    error = "progress needs a level from 1 to 10000";
    return false;
  }
  runner.Push([level = int(level)] {
    if (CurrentUser* user = CurrentUser::main()) {
      // Levels below the target get a best score of at least 1: "progress 5" touches levels 1 to 4
      // and "progress 1" touches none. Taking the maximum keeps a better score that is already
      // there, so the command never lowers one.
      for (int i = 1; i < level; ++i)
        user->UpdateLevelStatistic(i, [](User::LevelStatistic& st) { st.bestScore = std::max(st.bestScore, 1); });
      // Saved once after the loop and not for each level, which matters when the target is near
      // 10000.
      user->Save();
    }
    return Result::NextFrame;
  });
  return true;
}

bool Puzzle(ScriptRunner& runner, const Words& args, std::string& error) {
  double count = 0;
  if (!ScriptCommand::Arity("puzzle", args, 2, 2, error)) return false;
  if (args[0] != "pieces" || !ScriptCommand::ParseNumber(args[1], count) || count != std::floor(count) || count < 1 ||
      count > 10000) {
    error = "puzzle takes \"pieces\" and a count from 1 to 10000";
    return false;
  }
  runner.Push([&runner, count = int(count)] {
    CollectPuzzleProfile* puzzle = ProfileManager::puzzleProfile.get();
    // The level list must not be empty, because the loop below takes its first entry. The loop
    // also stops early once the picture is complete, so a count larger than the missing pieces is
    // accepted.
    if (!puzzle || !puzzle->Enable() || puzzle->LevelsHasPuzzle().empty()) {
      runner.Fail("puzzle: no picture is being collected");
      return Result::Now;
    }
    // As that many wins of a level that carries a piece would give them; none shown as new.
    for (int i = 0; i < count && !puzzle->IsUnlockAll(); ++i) puzzle->UnlockNewPuzzle(puzzle->LevelsHasPuzzle()[0]);
    // Both markers are reset after the loop, since unlocking pieces may set them; -1 stands for no
    // piece left to show.
    puzzle->SetNewPuzzleUnlockId(-1);
    puzzle->hasNewPuzzle = false;
    return Result::NextFrame;
  });
  return true;
}

bool State(ScriptRunner& runner, const Words& args, std::string& error) {
  if (!ScriptCommand::Arity("state", args, 0, 0, error)) return false;
  // The state is built inside the step, so the line shows the game at this point of the script and
  // not at the time the command was read.
  runner.Push([&runner] {
    runner.Print(ScriptRunner::State());
    return Result::Now;
  });
  return true;
}

}  // namespace

// The table is built on the first call and never changes afterwards, so pointers to its entries
// stay valid for the rest of the run. Each entry holds the name, the argument forms with their
// help, and the function; a new command needs only a new entry here.
const std::vector<ScriptCommand>& ScriptCommand::All() {
  static const std::vector<ScriptCommand> table = {
      {"click",
       {{"NAME",
         "touch the centre of the active UI object NAME (or path Parent/Child);\n"
         "the level's booster bar names its buttons Btn followed by the booster\n"
         "(BtnBreakNChips), and an aimed booster fires with click Accept"}},
       Click},
      {"tap",
       {{"X Y", "touch the board's slot (X, Y)"},
        {"best|worst", "once the level waits for a tap, touch its largest (smallest) group"}},
       Tap},
      {"ad", {{"rewarded|closed|unavailable", "how the next ad request ends"}}, Ad},
      {"store",
       {{"ok|cancel|fail|unavailable",
         "how the next store purchase ends (bought, cancelled by the\n"
         "player, payment failed, product not available)"}},
       Store},
      {"tutorials",
       {{"on|off", "whether the levels entered from now on play their tutorial scripts (on at start)"}},
       Tutorials},
      {"back", {{"", "press the back key"}}, Back},
      {"type",
       {{"WORDS",
         "type the words, one blank between them, into the text field that\n"
         "has the keyboard (a click on a field gives it the keyboard)"}},
       Type},
      {"erase", {{"N", "press backspace N times, a frame each"}}, Erase},
      {"wait",
       {{"SECONDS",
         "let game time pass, at most 86400 (none passes while the pause\n"
         "panel is open: a wait that sees none for 60 s of frames fails)"}},
       Wait},
      {"until",
       {{"popup NAME [SECONDS]",
         "step until the popup is open (default 10 s of frames, paused or\n"
         "not, at most 86400), else fail"},
        {"scene NAME [SECONDS]", "step until the scene is shown (default 10 s of frames), else fail"}},
       Until},
      {"clock", {{"+MINUTES", "move the device clock forward, at most 527040 (366 days)"}}, Clock},
      {"progress", {{"LEVEL", "the player stands at LEVEL (the levels below it count as won)"}}, Progress},
      {"puzzle",
       {{"pieces N",
         "the running puzzle picture gets N more of its missing pieces, as wins\n"
         "of levels that carry a piece give them (none is left to show as new)"}},
       Puzzle},
      {"state",
       {{"",
         "print one JSON line: scene, popups (bottom to top), coins, lives,\n"
         "level, pendingLife, unlimitedMinutes, boosters, piggy, member, inbox\n"
         "(the number of items waiting in the inbox), and the\n"
         "level's moves and tutorial: moves (left, or null), tutorial (the step\n"
         "that shows, or null), bubble (its text, or null), spotlight (its type\n"
         "and lifted slots while it waits, or null), login (None, Custom,\n"
         "Facebook or NoInternet), backend (whether a backend session is open)\n"
         "and rank (the player's rank on the star board, or null while unknown);\n"
         "the daily quests: quests (each slot's record, kind, item, scored,\n"
         "require, state), questsReset (the countdown), questSwap (the swap is\n"
         "still free); achievements (tiers to claim) and banner (the banner that\n"
         "shows: kind, desc, note; or null); puzzle (the collection: unlock,\n"
         "enable, claimed, picture, size, pieces collected, levels that carry a\n"
         "piece, newPiece: the piece still to show or -1); toast (the text key of\n"
         "the last toast); giftCodeLives (gift-code lives waiting in the inbox),\n"
         "giftCodeRequests (redemptions that reached the local backend),\n"
         "tournament (name, group, star, isJoin, ranking rows; or null) and\n"
         "tournamentPrizes (the device's unclaimed prizes); starChest (stars,\n"
                  "require, pending to fly in, state), streak (level, wins, running, left),\n"
         "spin (free, videoSpins, coolDown seconds), dailyGift (today's gift still\n"
         "to take) and levelReward (the claimable chest's level, the next one's;\n"
         "-1 none)"}},
       State},
      {"service",
       {{"NAME CALL OUTCOME",
         "how the local service NAME (analytics, remote, database, messaging,\n"
         "notifications, platform, backend, social) answers CALL (* for every\n"
         "call): ok, fail, cancel, delay N (frames), throttle, never; the\n"
         "backend's calls are its operations (LoginWithCustomID, LoginWithSocial,\n"
         "GetUserData, UpdateUserData, ExecuteFunction, ...), the social\n"
         "network's Init, LogIn, Graph, AppRequest"}},
       ServiceCommands::Service},
      {"network",
       {{"on|off",
         "whether the local services reach their servers (off: their calls fail),\n"
         "and the device's connectivity check answers so (a login button needs on)"}},
       ServiceCommands::Network},
      {"events",
       {{"[NAME]",
         "print the analytics events table, one JSON line a row (seq, name,\n"
         "params), only the events NAME when given"}},
       ServiceCommands::Events},
      {"properties", {{"", "print the analytics user properties as one JSON object"}}, ServiceCommands::Properties},
      {"social",
       {{"login ok|cancel|error", "how the next login dialog of the local social network ends (ok at start)"},
        {"user ID [NAME]", "the device's user on the social network (made when missing)"},
        {"friend ID [NAME]", "make the device's user and ID (made when missing) friends"},
        {"send ID",
         "send a life to the friend whose social id is ID once the friend list\n"
         "holds that friend (at most 10 s); prints {send, ok, message}"},
        {"data",
         "read the own backend data again; prints {playerId, read, Level_Max,\n"
         "Free_Lives_From_Friends, friends}"}},
       SocialCommands::Social},
      {"leaderboard",
       {{"",
         "load the star board's top rows and the rows around the player (at\n"
         "most 10 s); prints {rows: [{rank, name, score, me}], rank}"},
        {"push [STARS]",
         "push STARS (else the player's own total, as the menu's start does)\n"
         "as the player's star total; prints {push, ok}"}},
       LeaderboardCommands::Leaderboard},
      {"share",
       {{"shot", "share a time-stamped screenshot; prints {shared: {file, message,\nmimeType} or null}"},
        {"text TEXT", "share a fresh \"screenshot.png\" with TEXT as the message; prints as shot"},
        {"clear", "delete the screenshots the share wrote"}},
       ShareCommands::Share},
  };
  return table;
}

// Returns a pointer into the static table, which the caller must not free, or null for an unknown
// name. The match is exact, including case.
const ScriptCommand* ScriptCommand::Find(const std::string& name) {
  for (const ScriptCommand& c : All())
    if (name == c.name) return &c;
  return nullptr;
}

// Both bounds are inclusive and the command's own name is not counted. With equal bounds the
// message gives one number, otherwise a range: for type it reads "1 to 8 arguments".
bool ScriptCommand::Arity(const char* name, const Words& args, size_t lo, size_t hi, std::string& error) {
  if (args.size() >= lo && args.size() <= hi) return true;
  error = "\"" + std::string(name) + "\" takes " +
          (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) + " arguments";
  return false;
}

bool ScriptCommand::ParseNumber(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    // The whole text must be used up: for "12abc" stod reads 12 and uses 2 of 5 characters, so it
    // is refused. The finite test turns away "inf" and "nan", which stod accepts. The output may
    // already be written when this returns false, so callers must test the result first.
    return used == text.size() && std::isfinite(out);
  } catch (const std::exception&) {
    // Text without a number and values too large for a double, such as "1e999", make stod throw;
    // both end here as a plain refusal.
    return false;
  }
}

// Keys print in the order they are first set, because ordered_json keeps insertion order. Without
// a user the counts fall back to 0 and the level to 1, so the line can be printed before a profile
// is loaded. The piggy key is present only when its profile exists.
std::string ScriptRunner::State() {
  nlohmann::ordered_json j;
  j["scene"] = engine::World::Get().sceneName();
  nlohmann::ordered_json popups = nlohmann::ordered_json::array();
  // Popups that are closing are listed here too, although the until command no longer counts them
  // as open.
  if (BaseScene* scene = CurrentScene())
    for (const auto& r : scene->popups()) popups.push_back(ShortName(r.name));
  j["popups"] = popups;
  CurrentUser* user = CurrentUser::main();
  j["coins"] = user ? user->Item(ItemID::coin) : 0;
  j["lives"] = user ? user->Item(ItemID::life) : 0;
  j["level"] = user ? user->level() : 1;
  j["pendingLife"] = ProfileManager::userProfile && ProfileManager::userProfile->LiveDown();
  // Hours become whole minutes, rounded down: 1.5 hours gives 90 and 0.99 hours gives 59. A
  // negative rest is raised to 0.
  j["unlimitedMinutes"] = user ? std::max(0, int(std::floor(user->lifeSystem->GetUnlimitedHours() * 60.f))) : 0;
  nlohmann::ordered_json boosters = nlohmann::ordered_json::object();
  for (int id = 2; id <= 10; ++id) boosters[ToString(ItemID(id))] = user ? user->Item(ItemID(id)) : 0;
  j["boosters"] = boosters;
  // The offers: the piggy bank and the membership.
  if (const PiggyBankProfile* bank = ProfileManager::piggyBankProfile.get())
    j["piggy"] = {{"coins", bank->PiggyCoin()},
                  {"capacity", bank->PiggyMaxCoin()},
                  {"level", bank->PiggyLevel()},
                  {"free", bank->FreeOpen()}};
  j["member"] = user && user->vipTimeSchedule->IsAvailable();
  j["inbox"] = InboxService::Get().TotalMessageInbox();
  tutorial_state::Describe(j);
  GameManager* gm = GameManager::instance();
  j["login"] = std::string(ToString(gm ? gm->ETypeLogin : TypeLogin::None));
  j["backend"] = engine::services::GameBackend::Get().HasSession();
  j["toast"] = gm ? gm->lastToastKey : std::string();
  {
    auto* boards = Morvi::Leaderboard::LeaderboardManager::Existing();
    // The rank needs the manager, its global board and a rank already known; if any of them is
    // missing, the key is written as null.
    const auto rank = boards && boards->lbGlobal ? boards->lbGlobal->knownRank : std::nullopt;
    j["rank"] = rank ? nlohmann::ordered_json(*rank) : nlohmann::ordered_json();
  }
  // These helpers write straight into the same object, so a key they share with the code above
  // would replace its value.
  retention_state::Describe(j);
  online_state::Describe(j);
  // Without an indent argument dump puts the whole object on one line, which is what the state
  // command promises.
  return j.dump();
}
