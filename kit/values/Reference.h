#pragma once
// Named player values for view conditions, read from the player record and the app clock at the
// moment they are asked: "ExtraLifes" (lives held above the lives maximum), "HasLife" (1 when a
// life is available), "TimeIsKnown" (1 once the app clock has its time) and
// "UnlimitedLifesSpan" (hours of unlimited lives left, rounded up). Without a player record the
// counts and the lives read 0.
#include <string>
#include <vector>

#include "kit/values/ItemID.h"

class Reference {
 public:
  // The player's inventory count of an item; 0 without a player record.
  static int ItemCount(ItemID id);

  // The named value; 0 for an unknown name.
  static int Get(const std::string& name);
  // Every name, sorted.
  static std::vector<std::string> Keys();
};
