#pragma once
// The menu map's background: its index and whether a new one is due to be shown.
#include "kit/profile/ProfileData.h"

class MapProfile {
 public:
  int Map() const { return map.Data(); }
  void SetMap(int v) { map.setValue(v); }
  bool NextMap() const { return nextMap.Data(); }
  void SetNextMap(bool v) { nextMap.setValue(v); }
  // At player level 51 the second background is due: Map rises to 1 and NextMap is set.
  void CheckMap();

 private:
  IntProfileData map{"profile.mapprofile.map", 0};
  BoolProfileData nextMap{"profile.mapprofile.isnextmap", false};
};
