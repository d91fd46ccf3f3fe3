#pragma once
// The membership task of the player record (task id "VipSchedule"): the membership's end
// (`ExpiredDay`, on the app clock's time line), stored in the record's `vip` element as a tick
// count. Together with the user profile's membership flag it says whether the player is a member.
//
// A member is someone whose flag is set, whose end is known and lies after the app clock's now,
// with the clock knowing the time. A grant while a membership runs extends it from its end; a
// grant while the clock does not know the time is refused, so that callers can check before they
// take the player's coins or money.
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "kit/time/DateTime.h"
#include "kit/time/ScheduledTask.h"

class CurrentUser;

class VipTimeSchedule : public ScheduledTask {
 public:
  static constexpr int kCycleDays = 30;

  explicit VipTimeSchedule(CurrentUser* owner);

  std::optional<DateTime> ExpiredDay;
  CurrentUser* user;  // cleared when the record goes

  // With an end, the next call is the expiry check at the end. Without one the membership flag
  // is cleared (the record saved) and the task leaves the clock.
  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Deserialize;
  using ScheduledTask::Serialize;
  // Attribute `time` (ExpiredDay), only when set.
  void Serialize(pugi::xml_node xml) const override;
  // An absent attribute gives no expiry; one that is no tick count raises FormatException.
  void Deserialize(pugi::xml_node xml) override;
  // Key "time": the tick count, or an empty text without an end.
  nlohmann::ordered_json Serialize() const override;
  // "time" missing, null or empty: no end; a whole number (exactly), another number (read as
  // floating point) or a text holding one: that many ticks. Anything else, or a count outside the
  // calendar, raises FormatException.
  void Deserialize(const nlohmann::ordered_json& json) override;

  // The clock knows the time, the flag is set and the end lies after now.
  bool IsAvailable() const;
  // Whether a grant can go through now (the clock knows the time).
  static bool CanGrant();
  // Makes the player a member for `span` more: from the end of a running membership, else from
  // now. The flag is set, the record saved and the expiry check planned. False (nothing changes)
  // when the clock does not know the time or the span is not positive.
  bool GetVip(TimeSpan span);
  // "hh:mm:ss" of the time left, hours not wrapping at 24; "..." without a clock or an end.
  std::string GetTimer() const;
  // The membership day, 1 to 30, whose reward is due: -1 when not a member. A fresh 30-day
  // membership is on day 1; longer memberships (extended ones) run through 30-day cycles.
  int DayCounter() const;

 private:
  void CheckExpiry();
  void Save();
};
