#pragma once
// The commands of `morvi-admin` (see RunAdmin's --help): gift codes and tournaments, each run
// on the backend the settings file names, with the operator credential it holds.
#include <ostream>
#include <string>
#include <vector>

namespace admin {

// `args` without the program's name; the exit status.
int RunAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace admin
