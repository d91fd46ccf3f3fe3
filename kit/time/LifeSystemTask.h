#pragma once
// The lives task of the player record (task id "Life"): when the next life refills and when
// unlimited lives end, stored in the record's `life` element as tick counts.
//
// The refill schedule itself belongs to the economy, which completes this task; until then the
// task stays scheduled and makes no call.
#include <optional>
#include <pugixml.hpp>

#include "kit/profile/CurrentUser.h"
#include "kit/time/DateTime.h"
#include "kit/time/ScheduledTask.h"

class CurrentUser::LifeSystemTask : public ScheduledTask {
 public:
  explicit LifeSystemTask(CurrentUser* owner);

  TimeSpan cooldownTime = TimeSpan::FromMinutes(30);
  std::optional<DateTime> nextLifeTime;       // the next refill
  std::optional<DateTime> unlimitedLivesEnd;  // end of unlimited lives
  CurrentUser* user;                          // cleared when the record goes

  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Deserialize;
  using ScheduledTask::Serialize;
  // Attributes `time` (nextLifeTime) and `unlimited` (unlimitedLivesEnd), each only when set.
  void Serialize(pugi::xml_node xml) const override;
  // An absent attribute gives no time; one that is no tick count raises FormatException.
  void Deserialize(pugi::xml_node xml) override;

  // Lives up to the maximum (`lifeslot`), no refill pending, and the record saved.
  void Refuel();
  // No refill pending, or more than 4 lives.
  bool IsFull();
  // Unlimited lives running, or at least one life.
  bool HasLife();
  // Hours from the clock's now to the end of unlimited lives; 0 without a clock or an end.
  float GetUnlimitedHours() const;
  // Extends unlimited lives by the time given (from their end while they run, else from now).
  void SetUnlimitedLives(int hours, int minutes);
};
