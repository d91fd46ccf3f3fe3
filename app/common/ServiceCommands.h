#pragma once
// The parsers of the outside services' script commands, rows of the table in ScriptCommands.cpp:
//   service NAME CALL OUTCOME   how the local client NAME answers CALL ("*": every call without
//                               an entry of its own): ok, fail, cancel, delay N (frames),
//                               throttle, never
//   network on|off              whether the local clients reach their servers, and what the
//                               device's connectivity check answers
//   events [NAME]               prints the analytics events table, one JSON line a row (seq,
//                               name, params), those named NAME only when given
//   properties                  prints the analytics user-properties table as one JSON object
#include <string>
#include <vector>

class ScriptRunner;

class ServiceCommands {
 public:
  using Words = std::vector<std::string>;
  static bool Service(ScriptRunner& runner, const Words& args, std::string& error);
  static bool Network(ScriptRunner& runner, const Words& args, std::string& error);
  static bool Events(ScriptRunner& runner, const Words& args, std::string& error);
  static bool Properties(ScriptRunner& runner, const Words& args, std::string& error);
};
