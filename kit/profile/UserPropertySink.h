#pragma once
// Where the player record and profile send the analytics user properties they set (the coin and
// booster counts at every save, the star total): the analytics gateway above the kit installs
// itself here; with none installed nothing is reported.
#include <string>

class UserPropertySink {
 public:
  virtual ~UserPropertySink() = default;
  virtual void SetUserProperty(const std::string& key, int value) = 0;

  static void Report(const std::string& key, int value) {
    if (current) current->SetUserProperty(key, value);
  }
  static inline UserPropertySink* current = nullptr;
};
