#pragma once
// `morvi-sim validate [FILE...]`: reads every resource the game may load (templates, tables,
// animations; ValidateResources), then loads every level design of both level sets (or only the
// given files), builds each field headless and prints one line per level and a summary; designs
// that read but play oddly get "warn" lines. The result is non-zero when any resource or design is
// faulty.
#include <string>
#include <vector>

int RunValidate(const std::vector<std::string>& files);
