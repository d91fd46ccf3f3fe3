#include "kit/values/Reference.h"

#include <algorithm>
#include <utility>

#include "kit/values/Wrap32.h"

std::map<std::string, std::function<int()>>& Reference::Values() {
  static std::map<std::string, std::function<int()>> values = [] {
    std::map<std::string, std::function<int()>> v;
    // Lives held above the lives maximum, never below 0.
    v["ExtraLifes"] = [] {
      const int extra = WrapSub(itemCount ? itemCount(ItemID::life) : 0, itemCount ? itemCount(ItemID::lifeslot) : 0);
      return std::max(0, extra);
    };
    // Placeholders until their owners register the real values: the lives task registers
    // "HasLife" (1 when a life is available) and "UnlimitedLifesSpan" (hours of unlimited lives
    // left, rounded up); the app clock registers "TimeIsKnown" (1 once it has its time).
    v["HasLife"] = [] { return 0; };
    v["TimeIsKnown"] = [] { return 0; };
    v["UnlimitedLifesSpan"] = [] { return 0; };
    return v;
  }();
  return values;
}

int Reference::Get(const std::string& name) {
  auto& values = Values();
  auto it = values.find(name);
  return it != values.end() && it->second ? it->second() : 0;
}

std::vector<std::string> Reference::Keys() {
  std::vector<std::string> keys;
  for (const auto& [name, fn] : Values()) keys.push_back(name);
  return keys;
}

void Reference::Register(const std::string& name, std::function<int()> value) { Values()[name] = std::move(value); }
