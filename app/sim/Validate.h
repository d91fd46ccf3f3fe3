#pragma once
// `morvi-sim validate [--seeds N] [FILE...]`: reads every resource the game may load (templates,
// tables, animations; ValidateResources), then loads every level design of both level sets (or
// only the given files), builds each field headless and prints one line per level and a summary;
// designs that read but play oddly get "warn" lines, among them a design whose median winning
// score with the goal bot over seeds 1 to N (3; 0 leaves the plays out) is below its first star
// (StarCheck). The result is non-zero when any resource or design is faulty.
#include <string>
#include <vector>

int RunValidate(const std::vector<std::string>& args);
