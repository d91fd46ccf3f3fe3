#pragma once
// The parser of the social network's script command, a row of the table in ScriptCommands.cpp:
//   social login ok|cancel|error   how the next login dialog of the local social network ends
//   social user ID [NAME]          the device's user on the social network (made when missing)
//   social friend ID [NAME]        makes the device's user and ID (made when missing) friends
//   social send ID                 sends a life to the friend whose social id is ID, once the
//                                  friend list holds that friend (at most 10 s); prints
//                                  {"send", "ok", "message"}
//   social data                    reads the own backend data again and prints {"playerId",
//                                  "Level_Max", "Free_Lives_From_Friends", "friends"}
#include <string>
#include <vector>

class ScriptRunner;

class SocialCommands {
 public:
  static bool Social(ScriptRunner& runner, const std::vector<std::string>& args, std::string& error);
};
