#pragma once
// The lucky spin's stored values. The spin itself (its per-second countdown included) belongs to
// the retention features, which complete this record.
#include "kit/profile/ProfileData.h"

class SpinProfile {
 public:
  BoolProfileData Free{"spinprofile.free", true};
  IntProfileData Count{"spinprofile.count", 0};
  IntProfileData CoolDown{"spinprofile.cooldown", 0};
};
