/*
 * Update is the step the clock runs: it handles unlimited lives first, then a full stock, then a
 * missing refill time, and at last grants the lives that are due. Each of those paths leaves a
 * next call, so the task stops only when its record is gone or is no longer the main one. The
 * count itself lives in the user's inventory; the task owns just the two times, which are saved
 * with the record. While lives are full the step repeats every second, and that is how a burnt
 * life gets its refill started.
 */
#include "kit/time/LifeSystemTask.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/NumberText.h"
#include "kit/time/LivesNoticeSink.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ItemCounter.h"

namespace {

std::optional<DateTime> ReadTicks(pugi::xml_node xml, const char* name) {
  const pugi::xml_attribute a = xml.attribute(name);
  if (!a) return std::nullopt;
  const auto ticks = NumberText::ParseLong(a.value());
  if (!ticks) throw FormatException(std::string("the attribute ") + name + " is not a tick count");
  return DateTime::FromTicks(*ticks);
}

std::optional<DateTime> ReadTicks(const nlohmann::ordered_json& json, const char* name) {
  auto it = json.find(name);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw FormatException(std::string("the key ") + name + " is not a tick count");
  // Going through double also accepts a count written as 6.4e17; at that size neighbouring values
  // lie 128 ticks (12.8 microseconds) apart.
  return DateTime::FromTicks(std::int64_t(it->get<double>()));
}

}  // namespace

CurrentUser::LifeSystemTask::LifeSystemTask(CurrentUser* owner) : user(owner) { uniqueID = "Life"; }

int CurrentUser::LifeSystemTask::Lives() const { return user ? user->Item(ItemID::life) : 0; }
int CurrentUser::LifeSystemTask::Maximum() const { return user ? user->Item(ItemID::lifeslot) : 0; }

void CurrentUser::LifeSystemTask::Save() {
  if (user) user->Save();
}

void CurrentUser::LifeSystemTask::ScheduleUpdate(DateTime at) {
  SetNextCall([this] { Update(); }, at);
}

void CurrentUser::LifeSystemTask::ScheduleUpdateIn(double seconds) {
  SetNextCall([this] { Update(); }, seconds);
}

// The call is returned rather than set, because Initialize overwrites nextCall with this result. A
// stored nextLifeTime is kept even when it has passed: the call is then due at once and Update
// catches up.
std::optional<ScheduledTask::NextCall> CurrentUser::LifeSystemTask::OnStart(DateTime time) {
  cooldownTime = TimeSpan::FromMinutes(30);
  auto update = [this] { Update(); };
  if (Lives() >= Maximum()) return NextCall{update, time + TimeSpan::FromSeconds(1)};
  if (unlimitedLivesEnd) return NextCall{update, *unlimitedLivesEnd};
  if (!nextLifeTime) {
    nextLifeTime = time + cooldownTime;
    Save();
  }
  UpdateNotification();
  return NextCall{update, *nextLifeTime};
}

void CurrentUser::LifeSystemTask::Update() {
  // The step may touch only the main record. Clearing nextCall from inside the running action is
  // fine, as ScheduledTask::Update runs a copy of it.
  if (!user || user != CurrentUser::main()) {
    nextCall.reset();
    TrueTime::Unschedule(this);
    return;
  }
  const DateTime now = TrueTime::Now();
  if (unlimitedLivesEnd) {
    if (*unlimitedLivesEnd <= now) {
      unlimitedLivesEnd.reset();
      // The refill is left to the next step, a second later, which then gets past this branch.
      ScheduleUpdateIn(1);
    } else {
      ScheduleUpdate(*unlimitedLivesEnd);
      UpdateNotification();
    }
    Save();
    return;
  }
  if (Lives() >= Maximum()) {
    // A full stock keeps no refill time, so the next burnt life starts a whole cooldown instead of
    // inheriting an old time.
    nextLifeTime.reset();
    ScheduleUpdateIn(1);
    return;
  }
  if (!nextLifeTime) {
    nextLifeTime = now + cooldownTime;
    UpdateNotification();
    ScheduleUpdate(*nextLifeTime);
    Save();
    return;
  }
  int due = 0;
  // Each pass moves the refill on by one cooldown and counts one life. With 1 of 5 lives, a refill
  // at 10:00 and now at 11:10, the time goes to 10:30, 11:00 and 11:30 and three lives are due.
  // The bound on the maximum ends a long absence early. A time equal to now is not yet due and is
  // left to a later step.
  while (*nextLifeTime < now && Lives() + due < Maximum()) {
    *nextLifeTime = *nextLifeTime + cooldownTime;
    ++due;
  }
  if (due > 0) {
    if (host) {
      host->GrantRefilledLives(due);
    } else {
      user->SetItem(ItemID::life, Lives() + due);
      Save();
    }
  }
  // Lives is read again after the grant; once the maximum is reached the refill time goes, which
  // also makes UpdateNotification cancel the notice.
  if (Lives() >= Maximum()) nextLifeTime.reset();
  UpdateNotification();
  ItemCounter::RefreshAll();
  if (nextLifeTime) {
    ScheduleUpdate(*nextLifeTime);
    Save();
  } else {
    ScheduleUpdateIn(1);
  }
}

bool CurrentUser::LifeSystemTask::HasLife() { return GetUnlimitedHours() > 0 || Lives() > 0; }

bool CurrentUser::LifeSystemTask::IsFull() { return user && Lives() >= Maximum(); }

void CurrentUser::LifeSystemTask::BurnLife() {
  // The end time counts as running until Update has cleared it. Without a clock reading unlimited
  // lives do not count, as in GetUnlimitedHours, and a life is taken.
  if (TrueTime::IsKnown() && unlimitedLivesEnd) return;
  if (!user) return;
  if (Lives() >= 1) user->SetItem(ItemID::life, Lives() - 1);
  // No refill time is set here: one already pending keeps running, and after a full stock the
  // one-second step sets it.
  Save();
  UpdateNotification();
}

void CurrentUser::LifeSystemTask::Refuel() {
  if (!user) return;
  // A stock above the maximum is left as it is.
  if (Lives() < Maximum()) user->SetItem(ItemID::life, Maximum());
  nextLifeTime.reset();
  // Update replaces the pending call, which may still point at the dropped refill time. It needs
  // Now, which throws before the first reading.
  if (TrueTime::IsKnown()) Update();
  Save();
  UpdateNotification();
}

void CurrentUser::LifeSystemTask::SetUnlimitedLives(int hours, int minutes) {
  if (!TrueTime::IsKnown()) {
    engine::Log::Warn("unlimited lives cannot be given before the clock has its time");
    return;
  }
  // A positive result means the clock is known and the end is set, so both reads are valid. With 1
  // hour left, a gift of 2 hours ends 3 hours from now.
  const DateTime start = GetUnlimitedHours() > 0 ? *unlimitedLivesEnd : TrueTime::Now();
  unlimitedLivesEnd = start + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes);
  // The end must be set before this call, so that Update schedules the step for it.
  Refuel();
}

float CurrentUser::LifeSystemTask::GetUnlimitedHours() const {
  if (!TrueTime::IsKnown() || !unlimitedLivesEnd) return 0;
  // Negative between the end and the step that clears it, so callers test for more than 0.
  return float((*unlimitedLivesEnd - TrueTime::Now()).TotalHours());
}

float CurrentUser::LifeSystemTask::GetLifeProgression() {
  if (!TrueTime::IsKnown()) return 0;
  const DateTime now = TrueTime::Now();
  if (!nextLifeTime || Lives() >= Maximum() || *nextLifeTime <= now) return 1;
  // With a 30-minute cooldown and 10 minutes left this gives 1 - 600/1800, about 0.67.
  return float(1.0 - (*nextLifeTime - now).TotalSeconds() / cooldownTime.TotalSeconds());
}

std::string CurrentUser::LifeSystemTask::FormatSpan(TimeSpan span) {
  const std::int64_t totalSeconds = span.ticks / TimeSpan::TicksPerSecond;
  const std::int64_t hours = span.ticks / TimeSpan::TicksPerHour;
  const int minutes = int(std::abs(totalSeconds / 60 % 60));
  const int seconds = int(std::abs(totalSeconds % 60));
  // Hours do not wrap at 24, so long unlimited spans stay readable: 3,725 s gives 01:02:05 and 50
  // hours gives 50:00:00.
  return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

std::string CurrentUser::LifeSystemTask::GetTimer() {
  TimeSpan span = cooldownTime;
  if (GetUnlimitedHours() > 0) {
    span = *unlimitedLivesEnd - TrueTime::Now();
  } else {
    if (!TrueTime::IsKnown() || !nextLifeTime) return "...";
    const DateTime now = TrueTime::Now();
    if (Lives() < Maximum() && *nextLifeTime > now) span = *nextLifeTime - now;
  }
  return FormatSpan(span);
}

int CurrentUser::LifeSystemTask::NotificationId(const std::string& text) {
  // FNV-1a over the UTF-8 bytes.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  // Dropping the top bit keeps the id non-negative as an int.
  return int(h & 0x7fffffff);
}

void CurrentUser::LifeSystemTask::UpdateNotification() {
  if (!host || !host->TablesLoaded()) return;
  LivesNoticeSink* sink = LivesNoticeSink::current;
  if (!sink) return;
  if (unlimitedLivesEnd || !nextLifeTime) {
    sink->CancelLivesNotice();
    return;
  }
  // The refill at nextLifeTime already brings one life, hence the 1. With 2 of 5 lives, two more
  // cooldowns follow it: a refill at 10:00 puts the notice at 11:00.
  const int missing = Maximum() - 1 - Lives();
  sink->ScheduleLivesNotice(*nextLifeTime + TimeSpan::FromTicks(cooldownTime.ticks * missing));
}

void CurrentUser::LifeSystemTask::Serialize(pugi::xml_node xml) const {
  if (nextLifeTime) xml.append_attribute("time").set_value(std::to_string(nextLifeTime->ticks).c_str());
  if (unlimitedLivesEnd) xml.append_attribute("unlimited").set_value(std::to_string(unlimitedLivesEnd->ticks).c_str());
}

void CurrentUser::LifeSystemTask::Deserialize(pugi::xml_node xml) {
  nextLifeTime = ReadTicks(xml, "time");
  unlimitedLivesEnd = ReadTicks(xml, "unlimited");
}

nlohmann::ordered_json CurrentUser::LifeSystemTask::Serialize() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["time"] = nextLifeTime ? nlohmann::ordered_json(nextLifeTime->ticks) : nlohmann::ordered_json(nullptr);
  j["unlimited"] =
      unlimitedLivesEnd ? nlohmann::ordered_json(unlimitedLivesEnd->ticks) : nlohmann::ordered_json(nullptr);
  return j;
}

void CurrentUser::LifeSystemTask::Deserialize(const nlohmann::ordered_json& json) {
  nextLifeTime = ReadTicks(json, "time");
  unlimitedLivesEnd = ReadTicks(json, "unlimited");
}
