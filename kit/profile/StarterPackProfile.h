#pragma once
// The stored flags of one starter-pack offer (ids 0, 1 and 2). The offer itself is the economy's;
// it completes this record.
#include <string>

#include "kit/profile/ProfileData.h"

class StarterPackProfile {
 public:
  explicit StarterPackProfile(int id)
      : isPurchased("UserProfile5.Starterpack.Purchased." + std::to_string(id), false),
        isStartScheduleShow("UserProfile5.Starterpack.startschedule." + std::to_string(id), false),
        isEndScheduleShow("UserProfile5.Starterpack.endschedule." + std::to_string(id), false),
        isShow("UserProfile5.Starterpack.isShow." + std::to_string(id), false),
        id_(id) {}

  int id() const { return id_; }

  BoolProfileData isPurchased;
  BoolProfileData isStartScheduleShow;
  BoolProfileData isEndScheduleShow;
  BoolProfileData isShow;

 private:
  int id_;
};
