#pragma once
// Named player values for view conditions, read from the player record and the app clock: 0 for
// an unknown name, and 0 while there is no player record.
#include <string>
#include <vector>

class Reference {
 public:
  // "ExtraLifes" (lives held above the lives maximum, never below 0), "HasLife" (1 when a life is
  // available), "TimeIsKnown" (1 once the app clock has its time), "UnlimitedLifesSpan" (hours of
  // unlimited lives left, rounded up).
  static int Get(const std::string& name);
  // Every name, sorted.
  static std::vector<std::string> Keys();
};
