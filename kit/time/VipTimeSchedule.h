#pragma once
// The membership task of the player record (task id "VipSchedule"): the membership's expiry,
// stored in the record's `vip` element as a tick count.
//
// The daily membership rewards belong to the economy, which completes this task; until then the
// task stays scheduled and makes no call.
#include <optional>
#include <pugixml.hpp>

#include "kit/time/DateTime.h"
#include "kit/time/ScheduledTask.h"

class CurrentUser;

class VipTimeSchedule : public ScheduledTask {
 public:
  explicit VipTimeSchedule(CurrentUser* owner);

  std::optional<DateTime> ExpiredDay;
  CurrentUser* user;  // cleared when the record goes

  std::optional<NextCall> OnStart(DateTime time) override;
  using ScheduledTask::Deserialize;
  using ScheduledTask::Serialize;
  // Attribute `time` (ExpiredDay), only when set.
  void Serialize(pugi::xml_node xml) const override;
  // An absent attribute gives no expiry; one that is no tick count raises FormatException.
  void Deserialize(pugi::xml_node xml) override;
};
