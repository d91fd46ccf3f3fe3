#pragma once
// One in-scene notification banner record: what it tells (achievement, daily quest, unlocked
// feature or message) and its texts.
#include <string>

struct NotificationData {
  enum class EType { Achievement = 0, DailyQuest = 1, UnlockFeature = 2, Message = 3 };
  EType etype = EType::Message;
  std::string child;
  std::string parent;
  std::string note;
};
