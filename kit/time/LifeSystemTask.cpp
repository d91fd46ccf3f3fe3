#include "kit/time/LifeSystemTask.h"

#include "engine/Log.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/NumberText.h"
#include "kit/time/TrueTime.h"

namespace {

std::optional<DateTime> ReadTicks(pugi::xml_node xml, const char* name) {
  const pugi::xml_attribute a = xml.attribute(name);
  if (!a) return std::nullopt;
  const auto ticks = NumberText::ParseLong(a.value());
  if (!ticks) throw FormatException(std::string("the attribute ") + name + " is not a tick count");
  return DateTime::FromTicks(*ticks);
}

}  // namespace

CurrentUser::LifeSystemTask::LifeSystemTask(CurrentUser* owner) : user(owner) { uniqueID = "Life"; }

std::optional<ScheduledTask::NextCall> CurrentUser::LifeSystemTask::OnStart(DateTime) {
  return NextCall{[] {}, DateTime::MaxValue()};
}

void CurrentUser::LifeSystemTask::Serialize(pugi::xml_node xml) const {
  if (nextLifeTime) xml.append_attribute("time").set_value(std::to_string(nextLifeTime->ticks).c_str());
  if (unlimitedLivesEnd) xml.append_attribute("unlimited").set_value(std::to_string(unlimitedLivesEnd->ticks).c_str());
}

void CurrentUser::LifeSystemTask::Deserialize(pugi::xml_node xml) {
  nextLifeTime = ReadTicks(xml, "time");
  unlimitedLivesEnd = ReadTicks(xml, "unlimited");
}

void CurrentUser::LifeSystemTask::Refuel() {
  if (!user) return;
  if (user->Item(ItemID::life) < user->Item(ItemID::lifeslot))
    user->SetItem(ItemID::life, user->Item(ItemID::lifeslot));
  nextLifeTime.reset();
  user->Save();
}

bool CurrentUser::LifeSystemTask::IsFull() { return !nextLifeTime || (user && user->Item(ItemID::life) > 4); }

bool CurrentUser::LifeSystemTask::HasLife() {
  if (unlimitedLivesEnd && TrueTime::IsKnown() && *unlimitedLivesEnd > TrueTime::Now()) return true;
  return user && user->Item(ItemID::life) > 0;
}

float CurrentUser::LifeSystemTask::GetUnlimitedHours() const {
  if (!TrueTime::IsKnown() || !unlimitedLivesEnd) return 0;
  return float((*unlimitedLivesEnd - TrueTime::Now()).TotalHours());
}

void CurrentUser::LifeSystemTask::SetUnlimitedLives(int hours, int minutes) {
  if (!TrueTime::IsKnown()) {
    engine::Log::Warn("unlimited lives cannot be given before the clock has its time");
    return;
  }
  const DateTime now = TrueTime::Now();
  const DateTime from = unlimitedLivesEnd && *unlimitedLivesEnd > now ? *unlimitedLivesEnd : now;
  unlimitedLivesEnd = from + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes);
}
