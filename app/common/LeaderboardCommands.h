#pragma once
// The parser of the star leaderboard's script command, a row of the table in ScriptCommands.cpp:
//   leaderboard               loads the top rows and the rows around the player (at most 10 s);
//                             prints {"rows": [{"rank", "name", "score", "me"}], "rank"} (the
//                             player's rank, or null while unknown)
//   leaderboard push [STARS]  pushes STARS (without it the profile's own total, as the menu's
//                             start does) as the player's star total; prints {"push", "ok"}
#include <string>
#include <vector>

class ScriptRunner;

class LeaderboardCommands {
 public:
  static bool Leaderboard(ScriptRunner& runner, const std::vector<std::string>& args, std::string& error);
};
