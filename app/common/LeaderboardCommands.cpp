/*
 * Checks the arguments at once, then queues a step that polls: its first run sends the request,
 * later runs return Result::Again while an answer is outstanding, and the final run prints one
 * JSON line. Answers arrive through callbacks that write into state held by shared_ptr. Both forms
 * of the command work on the manager's lbGlobal board, and whichever runs first creates it.
 */
#include "app/common/LeaderboardCommands.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/common/ScriptCommands.h"
#include "app/common/ScriptRunner.h"
#include "engine/Time.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/leaderboard/LeaderboardManager.h"

using Morvi::Leaderboard::ETypeLeaderboard;
using Morvi::Leaderboard::LeaderboardManager;
using Morvi::Leaderboard::RowList;
using Result = ScriptRunner::Result;
using Json = nlohmann::ordered_json;

namespace {

// Seconds of unscaled time, counted from the step's first run and not from parsing. The failure
// message spells the number out, so change both together.
constexpr double kLoadWait = 10;

// Positions count from 0 and printed ranks from 1: position 0 prints as rank 1.
Json RowsJson(const RowList& rows) {
  const std::string me = LoginHost::Get().BackendPlayerId();
  Json out = Json::array();
  for (const auto& r : rows)
    out.push_back(Json{{"rank", r->position + 1}, {"name", r->name}, {"score", r->score}, {"me", r->ID == me}});
  return out;
}

bool Load(ScriptRunner& runner) {
  struct State {
    double deadline = -1;
    std::optional<bool> top, around;
    std::shared_ptr<RowList> aroundRows;
    int listener = -1;
  };
  // Shared with the callbacks, so an answer that comes after the deadline still writes to live
  // memory.
  auto st = std::make_shared<State>();
  runner.Push([&runner, st] {
    LeaderboardManager* boards = LeaderboardManager::instance();
    if (st->deadline < 0) {
      st->deadline = engine::Time::unscaledTime + kLoadWait;
      if (!boards->lbGlobal) boards->CreateGlobal("TotalStars");
      // Added before LoadGlobal so that an answer given during that call is caught as well.
      st->listener = boards->lbGlobal->OnCompleted.Add([st](ETypeLeaderboard kind, bool ok) {
        if (kind == ETypeLeaderboard::Global) st->top = ok;
      });
      boards->lbGlobal->isRunning = false;
      boards->LoadGlobal();
      if (!st->top) {
        const TypeLogin t = LoginHost::Get().LoginType();
        if (t == TypeLogin::None || t == TypeLogin::NoInternet) st->top = false;  // the board asks nothing
      }
      boards->lbGlobal->GetPosition([st](std::shared_ptr<RowList> rows, bool ok) {
        st->aroundRows = std::move(rows);
        st->around = ok;
      });
    }
    if ((!st->top || !st->around) && engine::Time::unscaledTime < st->deadline) return Result::Again;
    // Runs after an answer and after a timeout alike, so repeated commands do not pile up
    // listeners on the board.
    boards->lbGlobal->OnCompleted.Remove(st->listener);
    // An answer of false is still an answer: only silence fails the command.
    if (!st->top || !st->around) {
      runner.Fail("the leaderboard did not answer within 10 s");
      return Result::Now;
    }
    // A copy, so the neighbours added below stay out of ListTopPlayer. With 10 top rows and
    // neighbours at positions 8 to 12, 8 and 9 are skipped as duplicates; 10 is added, the size
    // becomes 11, and 11 and 12 follow.
    RowList rows = boards->lbGlobal->ListTopPlayer;
    if (st->aroundRows)
      for (const auto& r : *st->aroundRows)
        if (r->position >= int(rows.size())) rows.push_back(r);
    const auto rank = boards->lbGlobal->knownRank;
    runner.Print(Json{{"rows", RowsJson(rows)}, {"rank", rank ? Json(*rank) : Json()}}.dump());
    return Result::Now;
  });
  return true;
}

// `stars` below 0: the profile's own star total, as the menu's start pushes it.
bool Push(ScriptRunner& runner, int stars) {
  auto answer = std::make_shared<std::optional<bool>>();
  auto asked = std::make_shared<bool>(false);
  runner.Push([&runner, stars, answer, asked] {
    if (!*asked) {
      *asked = true;
      LeaderboardManager* boards = LeaderboardManager::instance();
      if (!boards->lbGlobal) boards->CreateGlobal("TotalStars");
      const int total = stars >= 0 ? stars : ProfileManager::userProfile ? ProfileManager::userProfile->StarData() : 0;
      boards->lbGlobal->PushScore(total, [answer](bool ok) { *answer = ok; });
    }
    if (!*answer) return Result::Again;
    const int total = stars >= 0 ? stars : ProfileManager::userProfile ? ProfileManager::userProfile->StarData() : 0;
    runner.Print(Json{{"push", total}, {"ok", **answer}}.dump());
    return Result::Now;
  });
  return true;
}

}  // namespace

bool LeaderboardCommands::Leaderboard(ScriptRunner& runner, const std::vector<std::string>& args, std::string& error) {
  if (!ScriptCommand::Arity("leaderboard", args, 0, 2, error)) return false;
  if (args.empty()) return Load(runner);
  if (args[0] == "push" && args.size() == 1) return Push(runner, -1);
  double stars = 0;
  // The upper bound is tested before the cast, which keeps huge values away from int. 2.5 casts to
  // 2, differs and is refused.
  if (args[0] != "push" || args.size() != 2 || !ScriptCommand::ParseNumber(args[1], stars) || stars < 0 ||
      stars > 1e9 || stars != double(int(stars))) {
    error = "leaderboard takes nothing, push, or push STARS (a whole number)";
    return false;
  }
  return Push(runner, int(stars));
}
