#pragma once
// One in-scene notification banner record: what it tells (achievement, daily quest, unlocked
// feature or message), which goal it names and its note. A goal is named by its record and step
// (a daily quest's record 0..10 and the step of its slot; an achievement's number 0..11 and its
// tier), which the retention features keep for the whole run.
#include <string>

struct NotificationData {
  enum class EType { Achievement = 0, DailyQuest = 1, UnlockFeature = 2, Message = 3 };
  EType etype = EType::Message;
  int record = -1;  // the quest record or achievement number; -1 for none
  int step = -1;    // the step or tier of that record; -1 for none
  std::string note;
};
