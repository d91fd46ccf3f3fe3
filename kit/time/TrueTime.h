#pragma once
// The app clock and the runner of scheduled tasks. The clock reads the device's local time when
// its component is created, then advances by the real (unscaled) time of every frame, catching up
// with the device's clock when that is ahead (time a clamped frame did not count), and
// every frame asks each scheduled task whether its next call is due. The lives refill and the
// membership run as such tasks.
//
// The clock's component must live for the whole run: its routine moves the clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "kit/content/AssistantBase.h"
#include "kit/content/Event.h"
#include "kit/time/DateTime.h"
#include "kit/time/ScheduledTask.h"

// A clock of the device, in UTC.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual DateTime UtcNow() const = 0;
};

class TrueTime : public AssistantBase<TrueTime> {
 public:
  // ---- class-wide state ----
  static inline std::vector<std::shared_ptr<ScheduledTask>> tasks;   // in scheduling order
  static inline std::vector<const ScheduledTask*> unscheduledTasks;  // dropped at the next frame
  static inline TimeSpan timeZone;                                   // the device's offset from UTC
  static inline std::optional<DateTime> now;
  // Run once, with the clock's first reading; then emptied.
  static inline Event<DateTime> onGetTime;
  static inline std::vector<std::string> ntpServers{"pool.ntp.org", "time.nist.gov"};
  // The device's clock in UTC, read when the clock starts and against every frame's advance: the
  // one the app installs (GameApp: the wall clock or the frame clock, moved by the script's
  // `clock`), a test's own, or none: the wall clock.
  static inline const DeviceClock* deviceClock = nullptr;
  static DateTime DeviceUtcNow() { return deviceClock ? deviceClock->UtcNow() : DateTime::UtcNow(); }

  static bool IsKnown() { return now.has_value(); }
  // The clock (the device's local time). Raises std::runtime_error before the first reading.
  static DateTime Now();
  // The local time: the same reading as Now.
  static DateTime NowLocal();
  static TimeSpan Zone() { return timeZone; }

  // Before the first reading the task is scheduled once the reading comes, in call order.
  // Otherwise every task with the same non-empty id is dropped, the task joins the list and is
  // initialised with Now.
  static void Schedule(std::shared_ptr<ScheduledTask> task);
  // The task leaves the list at the next frame.
  static void Unschedule(const ScheduledTask* task);

  // Probes the connection as a routine on `runner` and reports the answer to syncResult.
  static void CheckInternetConnection(engine::Component* runner, std::function<void(bool)> syncResult);
  // Blocking probe: asks each time server in turn (UDP port 123, 3 s each); true at the first
  // answer.
  static void CheckInternetConnection(std::function<void(bool)> syncResult);
  // The transmit time of an SNTP answer from the server, in UTC; nothing without an answer.
  static std::optional<DateTime> GetNetworkTime(const std::string& server);
  static std::uint32_t SwapEndianness(std::uint32_t x);

  // Forgets the reading and every task (a clean clock for tests).
  static void Clear();

  void Awake() override;

 private:
  engine::Routine ClockRoutine();
  static void Advance(float seconds);
  static inline double tickCarry_ = 0;  // the part of a tick not yet added to now
};
