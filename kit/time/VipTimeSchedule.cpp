#include "kit/time/VipTimeSchedule.h"

#include "kit/codec/FormatException.h"
#include "kit/codec/NumberText.h"

VipTimeSchedule::VipTimeSchedule(CurrentUser* owner) : user(owner) { uniqueID = "VipSchedule"; }

std::optional<ScheduledTask::NextCall> VipTimeSchedule::OnStart(DateTime) {
  return NextCall{[] {}, DateTime::MaxValue()};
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
  if (!ticks) throw FormatException("the attribute time is not a tick count");
  ExpiredDay = DateTime::FromTicks(*ticks);
}
