/*
 * Keeps a timed membership as two pieces of state, the end in ExpiredDay and a flag on the user
 * profile, and IsAvailable needs both. GetVip moves the end, sets the flag, saves and puts the
 * task on the clock; OnStart then hands the clock a call to CheckExpiry at the end, which clears
 * both again. The XML and JSON pairs carry only the end, never the flag, so OnStart clears a flag
 * that has no end beside it.
 */
#include "kit/time/VipTimeSchedule.h"

#include <cmath>
#include <exception>

#include "engine/Log.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/NumberText.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/TrueTime.h"

namespace {
// Without a loaded profile the flag reads as false, and SetFlag does nothing.
bool Flag() { return ProfileManager::userProfile && ProfileManager::userProfile->IsVip(); }
void SetFlag(bool on) {
  if (ProfileManager::userProfile) ProfileManager::userProfile->SetIsVip(on);
}
}  // namespace

VipTimeSchedule::VipTimeSchedule(CurrentUser* owner) : user(owner) { uniqueID = "VipSchedule"; }

// A std::exception from the record's save is logged and goes no further, so the caller carries on
// with the change it made in memory.
void VipTimeSchedule::Save() {
  try {
    if (user) user->Save();
  } catch (const std::exception& e) {
    engine::Log::Error("the membership was not stored: {}", e.what());
  }
}

std::optional<ScheduledTask::NextCall> VipTimeSchedule::OnStart(DateTime) {
  // The call time is a copy of the end: moving ExpiredDay later does not move a check already
  // planned, which is why GetVip schedules the task again.
  if (ExpiredDay) return NextCall{[this] { CheckExpiry(); }, *ExpiredDay};
  if (Flag()) {
    SetFlag(false);
    Save();
  }
  return std::nullopt;
}

void VipTimeSchedule::CheckExpiry() {
  // While the clock does not know the time, the end and the flag stay as they are; the planned
  // call is cleared in either case.
  if (ExpiredDay && TrueTime::IsKnown() && *ExpiredDay <= TrueTime::Now()) {
    ExpiredDay.reset();
    SetFlag(false);
    Save();
  }
  nextCall.reset();
}

bool VipTimeSchedule::IsAvailable() const {
  return TrueTime::IsKnown() && ExpiredDay && Flag() && *ExpiredDay > TrueTime::Now();
}

bool VipTimeSchedule::CanGrant() { return TrueTime::IsKnown(); }

bool VipTimeSchedule::GetVip(TimeSpan span) {
  if (!CanGrant() || span.ticks <= 0) return false;
  const DateTime now = TrueTime::Now();
  // IsAvailable must be asked before the flag and the end change. With 10 days left, a grant of 30
  // gives 40 days from now; after a lapse it gives 30.
  ExpiredDay = (IsAvailable() ? *ExpiredDay : now) + span;
  SetFlag(true);
  Save();
  // Plans the expiry check at the new end (the clock replaces the task of the same id).
  if (user && user->vipTimeSchedule.get() == this) TrueTime::Schedule(user->vipTimeSchedule);
  return true;
}

std::string VipTimeSchedule::GetTimer() const {
  if (!TrueTime::IsKnown() || !ExpiredDay) return "...";
  TimeSpan left = *ExpiredDay - TrueTime::Now();
  // The end can already have passed while CheckExpiry has yet to run, so a negative rest is shown
  // as zero.
  if (left.ticks < 0) left = {};
  return CurrentUser::LifeSystemTask::FormatSpan(left);
}

int VipTimeSchedule::DayCounter() const {
  if (!IsAvailable()) return -1;
  // Whole days left, an exact number of days counting as the day before (a membership of exactly
  // 30 days left is on day 1, as it is a tick later).
  const auto daysLeft = ((*ExpiredDay - TrueTime::Now()).ticks - 1) / TimeSpan::TicksPerDay;
  // With 45 days left, 44 % 30 is 14 and the day is 16; with half a day left the remainder is 0
  // and the day is 30.
  return kCycleDays - int(daysLeft % kCycleDays);
}

void VipTimeSchedule::Serialize(pugi::xml_node xml) const {
  if (ExpiredDay) xml.append_attribute("time").set_value(std::to_string(ExpiredDay->ticks).c_str());
}

void VipTimeSchedule::Deserialize(pugi::xml_node xml) {
  const pugi::xml_attribute a = xml.attribute("time");
  if (!a) {
    ExpiredDay.reset();
    return;
  }
  const auto ticks = NumberText::ParseLong(a.value());
  // Thrown before the assignment, so a bad attribute leaves the earlier end in place; the JSON
  // reader clears the end first.
  if (!ticks) throw FormatException("the attribute time is not a tick count");
  ExpiredDay = DateTime::FromTicks(*ticks);
}

nlohmann::ordered_json VipTimeSchedule::Serialize() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (ExpiredDay) j["time"] = ExpiredDay->ticks;
  else j["time"] = "";
  return j;
}

void VipTimeSchedule::Deserialize(const nlohmann::ordered_json& json) {
  ExpiredDay.reset();
  if (!json.is_object() || !json.contains("time")) return;
  const auto& t = json["time"];
  if (t.is_null() || (t.is_string() && t.get<std::string>().empty())) return;
  // Whole numbers are taken exactly (a double cannot hold every tick count); other numbers are
  // read as floating point.
  std::optional<std::int64_t> ticks;
  double value = 0;
  if (t.is_number_integer()) {
    ticks = t.get<std::int64_t>();
  } else if (t.is_number()) {
    value = t.get<double>();
  } else if (t.is_string()) {
    ticks = NumberText::ParseLong(t.get<std::string>());
    if (!ticks) {
      const auto parsed = NumberText::ParseDouble(t.get<std::string>());
      if (!parsed) throw FormatException("the membership time is not a number");
      value = *parsed;
    }
  } else {
    throw FormatException("the membership time is not a number");
  }
  if (!ticks) {
    // The range is tested before the cast, since converting a double that does not fit the integer
    // type is undefined. MaxTicks may round up as a double, so the exact test on the integer
    // follows below.
    if (!std::isfinite(value) || value < 0 || value > double(DateTime::MaxTicks))
      throw FormatException("the membership time is out of range");
    ticks = std::int64_t(value);
  }
  if (*ticks < 0 || *ticks > DateTime::MaxTicks) throw FormatException("the membership time is out of range");
  ExpiredDay = DateTime::FromTicks(*ticks);
}
