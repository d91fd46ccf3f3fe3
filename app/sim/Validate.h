#pragma once
// `morvi-sim validate [FILE...]`: loads every level design of both level sets (or only the given
// files), builds each field headless and prints one line per level and a summary. The result is
// non-zero when any design does not load or build.
#include <string>
#include <vector>

int RunValidate(const std::vector<std::string>& files);
