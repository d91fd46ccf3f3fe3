/*
 * Keeps one app-wide reading of the device's local time and steps the scheduled tasks from a
 * routine on the clock's component. Awake starts that routine; it takes the first reading,
 * releases the schedules waiting in onGetTime, then on every frame advances the reading, removes
 * unscheduled tasks and updates the rest. The device's clock can pull the reading forward but not
 * back. The connectivity probes stand apart from this loop, and their answers do not change the
 * reading.
 */
#include "kit/time/TrueTime.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/ui/ItemCounter.h"

DateTime TrueTime::Now() {
  if (!now) throw std::runtime_error("Current time is unknow. NTP servers are not avaliable.");
  return *now;
}

DateTime TrueTime::NowLocal() { return Now(); }

void TrueTime::Schedule(std::shared_ptr<ScheduledTask> task) {
  if (!task) return;
  if (!now) {
    // The handler holds its own shared_ptr, so the task stays alive while it waits.
    onGetTime.Add([task](DateTime) { Schedule(task); });
    return;
  }
  // Replacement takes effect at once, unlike Unschedule. Tasks with an empty id never replace each
  // other.
  if (!task->uniqueID.empty())
    std::erase_if(tasks, [&](const std::shared_ptr<ScheduledTask>& t) { return t->uniqueID == task->uniqueID; });
  tasks.push_back(task);
  task->Initialize(*now);
}

// The pointer is only compared with the list, not dereferenced. Waiting for the next frame lets a
// task unschedule itself from its own Update.
void TrueTime::Unschedule(const ScheduledTask* task) { unscheduledTasks.push_back(task); }

void TrueTime::Clear() {
  tasks.clear();
  unscheduledTasks.clear();
  timeZone = {};
  now.reset();
  // Schedules still waiting go too, or they would enter the next clock. The server list and the
  // installed device clock stay.
  onGetTime.Clear();
  tickCarry_ = 0;
}

void TrueTime::Awake() { StartCoroutine(ClockRoutine(), "TrueTime"); }

void TrueTime::Advance(float seconds) {
  // Frame times are added exactly, carrying the part of a tick to the next frame.
  const double exact = double(seconds) * double(TimeSpan::TicksPerSecond) + tickCarry_;
  // For frames of 166,666.7 ticks the first adds 166,666 and carries 0.7; the next adds 166,667
  // and carries 0.4.
  const double whole = std::floor(exact);
  tickCarry_ = exact - whole;
  now->ticks += std::int64_t(whole);
}

engine::Routine TrueTime::ClockRoutine() {
  const DateTime utc = DeviceUtcNow();
  timeZone = DateTime::LocalOffset(utc);
  // No time server is asked: the reading is the device's local time.
  engine::Log::Info("All NTP servers are not avaliable");
  // Must precede Invoke: without a reading, each waiting Schedule would add itself to onGetTime
  // again instead of joining the list.
  now = utc + timeZone;
  tickCarry_ = 0;
  onGetTime.Invoke(*now);
  onGetTime.Clear();
  ItemCounter::RefreshAll();
  while (true) {
    Advance(engine::Time::unscaledDeltaTime);
    // The frame time is clamped (a stall, a suspended machine): time the frames did not count is
    // taken from the device's clock, so the lives and the membership never lose it.
    const DateTime device = DeviceUtcNow() + timeZone;
    // A device clock set back is ignored, so the reading does not rewind. If 20 s passed and the
    // frame counted 0.1 s, the reading jumps the other 19.9 s here.
    if (device > *now) {
      now = device;
      tickCarry_ = 0;
    }
    // Done before the updates, so a task unscheduled since the last frame is not run again.
    if (!unscheduledTasks.empty()) {
      const auto dropped = std::move(unscheduledTasks);
      unscheduledTasks.clear();
      std::erase_if(tasks, [&](const std::shared_ptr<ScheduledTask>& t) {
        return std::find(dropped.begin(), dropped.end(), t.get()) != dropped.end();
      });
    }
    // Tasks may schedule others while they run: walk a copy.
    const auto running = tasks;
    // The copy also keeps a task alive if another replaces it during the walk; it still gets this
    // frame's update, while a newly added one waits for the next frame.
    for (const auto& task : running) task->Update(*now);
    co_await engine::NextFrame();
  }
}

// ---- connectivity ----

namespace {

engine::Routine ProbeRoutine(std::function<void(bool)> syncResult) {
  std::shared_future<bool> answer = engine::Device::InternetReachableAsync();
  // The condition refers to the routine's own copy: a copy captured in a temporary of the
  // co_await expression is not reliably kept by the compiler.
  const std::shared_future<bool>* pending = &answer;
  co_await engine::Until([pending] { return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  bool reachable = false;
  try {
    // get rethrows whatever the probe threw; catching it here means the callback still hears
    // false.
    reachable = answer.get();
  } catch (const std::exception& e) {
    engine::Log::Warn("the connectivity probe failed: {}", e.what());
  }
  if (syncResult) syncResult(reachable);
}

}  // namespace

void TrueTime::CheckInternetConnection(engine::Component* runner, std::function<void(bool)> syncResult) {
  if (!runner || !runner->gameObject() || !runner->gameObject()->activeInHierarchy()) {
    engine::Log::Warn("the connectivity probe has no active component to run on");
    // Here the callback runs before the function returns; otherwise the routine calls it once the
    // answer is ready.
    if (syncResult) syncResult(false);
    return;
  }
  runner->StartCoroutine(ProbeRoutine(std::move(syncResult)), "checkInternetConnection");
}

void TrueTime::CheckInternetConnection(std::function<void(bool)> syncResult) {
  bool answered = false;
  for (const std::string& server : ntpServers)
    if (GetNetworkTime(server)) {
      answered = true;
      break;
    }
  if (syncResult) syncResult(answered);
}

std::uint32_t TrueTime::SwapEndianness(std::uint32_t x) {
  // 0x11223344 becomes 0x44332211.
  return ((x & 0x000000ffu) << 24) | ((x & 0x0000ff00u) << 8) | ((x & 0x00ff0000u) >> 8) | ((x & 0xff000000u) >> 24);
}

std::optional<DateTime> TrueTime::GetNetworkTime(const std::string& server) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(server.c_str(), "123", &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<DateTime> result;
  const int fd = socket(found->ai_family, found->ai_socktype, found->ai_protocol);
  if (fd >= 0) {
    // The limit covers the wait for the answer only; the name lookup above takes as long as the
    // resolver needs.
    timeval timeout{3, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::array<std::uint8_t, 48> packet{};
    packet[0] = 0x1B;  // no leap warning, version 3, client
    // The answer overwrites the request in the same buffer; a failed send, a timeout or a shorter
    // answer leaves the result empty.
    if (sendto(fd, packet.data(), packet.size(), 0, found->ai_addr, found->ai_addrlen) == ssize_t(packet.size()) &&
        recv(fd, packet.data(), packet.size(), 0) == ssize_t(packet.size())) {
      auto word = [&](std::size_t at) {  // big-endian
        return std::uint32_t(packet[at]) << 24 | std::uint32_t(packet[at + 1]) << 16 |
               std::uint32_t(packet[at + 2]) << 8 | std::uint32_t(packet[at + 3]);
      };
      const std::uint64_t seconds = word(40);
      const std::uint64_t fraction = word(44);
      // The fraction counts 1/2^32 of a second, so 0x80000000 gives 500 ms. The 64-bit operands
      // keep both products from overflowing.
      const std::uint64_t ms = seconds * 1000 + fraction * 1000 / 0x100000000ull;
      // NTP seconds count from 1900, not from the Unix epoch.
      result = DateTime::FromDate(1900, 1, 1) + TimeSpan::FromTicks(std::int64_t(ms) * TimeSpan::TicksPerMillisecond);
    }
    close(fd);
  }
  freeaddrinfo(found);
  return result;
}
