#pragma once
// The device's local-notification scheduler: messages the system shows at a given time while the
// game is away, on channels the game creates at start. Scheduling with the id of a pending
// notification replaces it; pending notifications outlive the run. The client in use is the local
// stand-in unless one is installed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::services {

class FaultTable;

struct NotificationChannel {
  std::string id, name, description;
  std::string importance = "High";  // shown as a pop-up
  bool canShowBadge = true, enableLights = false, enableVibration = true;
  std::string lockScreenVisibility = "Public";
  bool operator==(const NotificationChannel&) const = default;
};

struct PendingNotification {
  int id = 0;
  std::string title, body;
  std::int64_t deliveryTicks = 0;  // local date-time of the app clock, in 100 ns ticks
  std::optional<int> badgeNumber;
  bool reschedule = false;
  std::string channel;
  std::string smallIcon, largeIcon;
  bool operator==(const PendingNotification&) const = default;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  virtual bool Initialized() const = 0;
  // The pending record (whose reschedule flag the caller may still set), or none when the
  // scheduler refused (not initialised, unknown channel, or a client failure).
  virtual PendingNotification* Schedule(const PendingNotification& notification) = 0;
  // Both do nothing before Initialize.
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<PendingNotification> Pending() const = 0;
  virtual FaultTable* faults() { return nullptr; }

  // The pending notification with that id.
  std::optional<PendingNotification> Find(int id) const;

  static Notifications& Get();
  static void Install(std::unique_ptr<Notifications> service);
};

}  // namespace engine::services
