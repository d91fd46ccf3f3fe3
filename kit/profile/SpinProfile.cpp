/*
 * Counts video spins and runs the cool-down that follows them, ticking in memory and writing to
 * the store only at certain moments.
 */
#include "kit/profile/SpinProfile.h"

#include "kit/GameConfig.h"

// CoolDown is declared before coolDown_, so it is already constructed when read here. A negative
// stored value counts as 0.
SpinProfile::SpinProfile() : coolDown_(CoolDown.Data() > 0 ? CoolDown.Data() : 0) {}

void SpinProfile::SetCount(int value) {
  Count.setValue(value);
  if (value >= GameConfig::SpinMax) SetCoolDown(GameConfig::SpinCoolDown);
}

void SpinProfile::SetCoolDown(int value) {
  if (value > 0) {
    const bool starts = coolDown_ <= 0;
    coolDown_ = value;
    if (starts) CoolDown.setValue(value);
    return;
  }
  coolDown_ = 0;
  CoolDown.setValue(0);
  Count.setValue(0);
}

bool SpinProfile::OnSecond() {
  if (coolDown_ <= 0) return false;
  // From 2 this only lowers the field in memory; from 1 it stores 0, clears Count and returns
  // true.
  SetCoolDown(coolDown_ - 1);
  return coolDown_ <= 0;
}

void SpinProfile::StoreCoolDown() {
  if (coolDown_ > 0) CoolDown.setValue(coolDown_);
}

void SpinProfile::Reset() {
  Free.setValue(true);
  Count.setValue(0);
  SetCoolDown(0);
}
