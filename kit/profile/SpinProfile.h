#pragma once
// The lucky spin's stored values: today's free spin, the video spins since the last cool-down and
// the seconds of cool-down left. Every second video spin starts a cool-down of
// GameConfig::SpinCoolDown seconds, counted down by the game's per-second step while the game
// runs. The seconds left are kept in memory and stored when the cool-down starts or ends and when
// the game pauses or quits, not at every second; a run that dies mid-way finds the cool-down it
// stored last and goes on from there.
#include "kit/profile/ProfileData.h"

class SpinProfile {
 public:
  SpinProfile();

  bool IsFree() const { return Free.Data(); }
  void SetFree(bool value) { Free.setValue(value); }
  int GetCount() const { return Count.Data(); }
  // Stores the count; reaching GameConfig::SpinMax starts the cool-down.
  void SetCount(int value);
  // Seconds of cool-down left.
  int GetCoolDown() const { return coolDown_; }
  // Above 0: the seconds left (stored when a cool-down starts); 0 or less: the cool-down ends,
  // 0 is stored and the count starts again from 0.
  void SetCoolDown(int value);
  bool IsCoolingDown() const { return coolDown_ > 0; }
  // One second of the game's clock; true when that second ended the cool-down.
  bool OnSecond();
  // Stores the seconds left now (pause, quit).
  void StoreCoolDown();
  // A new day: the free spin again, no count, no cool-down.
  void Reset();

  BoolProfileData Free{"spinprofile.free", true};
  IntProfileData Count{"spinprofile.count", 0};
  IntProfileData CoolDown{"spinprofile.cooldown", 0};

 private:
  int coolDown_ = 0;
};
