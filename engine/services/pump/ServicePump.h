#pragma once
// Delivers the answers of the outside-service clients on the main thread, once a frame: the
// world runs the pump after the frame's updates and before its routines (engine::World::Step),
// so a routine that waits for an answer sees it in the frame it is delivered. An answer posted
// during a call is never run inside that call, and one posted while the pump runs waits for the
// next frame. Answers that fall due in one frame run in the order they were posted; delays (from
// the fault tables) change that order.
#include <cstddef>
#include <functional>

#include "engine/services/pump/FaultTable.h"

namespace engine::services {

class ServicePump {
 public:
  // Runs `answer` at the pump `delayFrames` frames after the next one.
  static void Post(std::function<void()> answer, int delayFrames = 0);
  // Posts `answer` as the fault says: with its outcome (Ok, Fail, Cancel or Throttle; a Delay
  // answers Ok later), or not at all for Never.
  static void Answer(const Fault& fault, std::function<void(FaultOutcome)> answer);
  // Once a frame (the world's step).
  static void Run();
  static std::size_t Pending();
  // Drops every queued answer (a test's or a run's end).
  static void Clear();
};

}  // namespace engine::services
