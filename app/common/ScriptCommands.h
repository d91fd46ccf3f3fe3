#pragma once
// The commands of a game script (`morvi-sim run --script`, `morvi --script`): one row per command
// word, with the forms `--help` prints and the parser that turns a line's words into the runner's
// steps. A new command is a new row of the table in ScriptCommands.cpp.
#include <string>
#include <vector>

class ScriptRunner;

struct ScriptCommand {
  // One way to write the command: the words after its name and what it does (lines after the
  // first start with '\n').
  struct Form {
    const char* usage;
    const char* help;
  };
  using Words = std::vector<std::string>;

  const char* name;
  std::vector<Form> forms;
  // Queues the steps of a line whose first word is `name` (`args` are the words after it); false
  // with the reason in `error` when the line is malformed.
  bool (*parse)(ScriptRunner& runner, const Words& args, std::string& error);

  // The table, in the order `--help` lists it.
  static const std::vector<ScriptCommand>& All();
  // The row of that name, or none.
  static const ScriptCommand* Find(const std::string& name);
  // False, with "\"NAME\" takes ..." in `error`, unless `args` has from `lo` to `hi` words.
  static bool Arity(const char* name, const Words& args, size_t lo, size_t hi, std::string& error);
  // A finite number written whole in `text`.
  static bool ParseNumber(const std::string& text, double& out);
};
