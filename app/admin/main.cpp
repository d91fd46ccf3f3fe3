// The operator's tool for gift codes and tournaments; see `morvi-admin --help`.
#include <iostream>
#include <string>
#include <vector>

#include "app/admin/AdminCommands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return admin::RunAdmin(args, std::cout, std::cerr);
}
