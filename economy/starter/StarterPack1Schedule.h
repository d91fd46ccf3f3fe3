#pragma once
// The three-day countdown of one starter-pack offer. Its end is stored (whole seconds since
// 1 January of the year 1, key "starterpack_timeleft_id" + the pack id), so an offer resumed in a
// later run keeps its remaining time; one whose end passed while the game was away starts a fresh
// three days. When the countdown runs out the offer ends (and, for packs 0 and 1, the next offer
// starts at once).
#include <cstdint>
#include <string>

#include "kit/profile/ProfileData.h"
#include "kit/time/DateTime.h"

class StarterPackManager;

class StarterPack1Schedule {
 public:
  static constexpr std::int64_t Time_Left = 259200;  // three days, in seconds

  StarterPack1Schedule(int id, StarterPackManager* manager);

  const int ID;
  bool isInit = false;
  std::string strTimeReset;

  // The stored end, seconds since 1 January of the year 1.
  std::int64_t TimeReset() const { return timeResetProfile.Data(); }
  void SetTimeReset(std::int64_t v) { timeResetProfile.setValue(v); }
  // Seconds left at the last recomputation.
  std::int64_t Remaining() const { return remaining_; }

  // Starts or resumes the offer at `now`.
  void Create(DateTime now);
  // Once a frame: recomputes when the clock's second changed.
  void OnUpdate(DateTime now);

  // The offers' clock: the device's local time as the app clock reads it.
  static DateTime Now();
  static std::int64_t Seconds(DateTime t) { return t.ticks / TimeSpan::TicksPerSecond; }

 private:
  void OnCalculatorTime(DateTime now);

  StarterPackManager* manager_;
  LongProfileData timeResetProfile;
  DateTime _old;
  std::int64_t remaining_ = 0;
};
