#pragma once
// The device's local notifications: messages the system shows at a given time while the game
// is away. The stand-in keeps the pending ones in memory (tests and the headless runner read
// them) and writes each change to the log at debug level.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::services {

class LocalNotifications {
 public:
  struct Pending {
    int id = 0;
    std::string title;
    std::string body;
    std::int64_t deliveryTicks = 0;  // date-time of the app clock, in 100 ns ticks
    bool reschedule = false;
    std::string smallIcon, largeIcon;
  };

  // Replaces a pending notification with the same id.
  static void Send(const Pending& notification);
  static void Cancel(int id);
  static void CancelAll();
  static const std::vector<Pending>& pending();
  // The pending notification with that id, or none.
  static const Pending* Find(int id);
};

}  // namespace engine::services
