#pragma once
// Validate's star check: each design is played with the goal bot over a few seeds in worker
// processes, and a design whose median winning score lies below its first star is named, since
// a player who wins it may be given no star.
#include <map>
#include <string>
#include <vector>

struct StarCheckDesign {
  std::string name;  // how validate names the design
  std::string text;
};

// Design name -> its warning, for the designs that need one. Designs that do not read are left
// to validate's own check. `jobs` workers play at a time.
std::map<std::string, std::string> StarWarnings(const std::vector<StarCheckDesign>& designs, int seeds, int jobs);
