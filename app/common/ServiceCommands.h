#pragma once
// The script commands of the outside services (`morvi-sim run`):
//   service NAME CALL OUTCOME   how the local client NAME answers CALL ("*": every call without
//                               an entry of its own): ok, fail, cancel, delay N (frames),
//                               throttle, never
//   network on|off              whether the local clients reach their servers
//   events [NAME]               prints the analytics events table, one JSON line a row (seq,
//                               name, params), those named NAME only when given
//   properties                  prints the analytics user-properties table as one JSON object
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ServiceCommands {
 public:
  using Print = std::function<void(const std::string&)>;
  using Action = std::function<void(const Print&)>;

  // Whether the line's first word is one of these commands.
  static bool Handles(const std::string& command);
  // What the line does when the script reaches it; nothing, with the reason in `error`, when it
  // does not read.
  static std::optional<Action> Parse(const std::vector<std::string>& words, std::string& error);
  static const char* Help();
};
