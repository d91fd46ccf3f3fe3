#pragma once
// Named player values for view conditions: a registry from name to a function giving an integer.
// The player record and the app clock fill in the real functions when they start; until then the
// names give 0.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/values/ItemID.h"

class Reference {
 public:
  // The player's inventory count of an item. The player record sets it; until then every count is 0.
  // "ExtraLifes" reads it.
  static inline std::function<int(ItemID)> itemCount = [](ItemID) { return 0; };

  // The named value; 0 for an unknown name.
  static int Get(const std::string& name);
  // Every name, sorted.
  static std::vector<std::string> Keys();
  // Adds a name or replaces its function.
  static void Register(const std::string& name, std::function<int()> value);

 private:
  static std::map<std::string, std::function<int()>>& Values();
};
