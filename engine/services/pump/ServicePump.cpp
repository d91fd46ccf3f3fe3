/*
 * Keeps one process-wide queue of callbacks, each with the number of pumps it must still sit out.
 * Post and Answer add to it, and Run takes out what is due and counts the rest down.
 */
#include "engine/services/pump/ServicePump.h"

#include <utility>
#include <vector>

#include "engine/Log.h"

namespace engine::services {
namespace {

struct Queued {
  std::function<void()> answer;
  int frames;  // pumps to pass before it runs
};

std::vector<Queued>& Queue() {
  static std::vector<Queued> queue;
  return queue;
}

}  // namespace

void ServicePump::Post(std::function<void()> answer, int delayFrames) {
  if (!answer) return;
  Queue().push_back({std::move(answer), delayFrames < 0 ? 0 : delayFrames});
}

void ServicePump::Answer(const Fault& fault, std::function<void(FaultOutcome)> answer) {
  switch (fault.outcome) {
    case FaultOutcome::Never:
      return;
    case FaultOutcome::Delay:
      Post([answer = std::move(answer)] { answer(FaultOutcome::Ok); }, fault.frames);
      return;
    default:
      Post([answer = std::move(answer), outcome = fault.outcome] { answer(outcome); });
  }
}

// A delay of 2 is counted down to 1 and then 0 by two pumps and runs at the third. Answers already
// taken out as due still run when one of them calls Clear.
void ServicePump::Run() {
  auto& queue = Queue();
  if (queue.empty()) return;
  // What is due now leaves the queue first: answers it posts wait for the next frame.
  std::vector<std::function<void()>> due;
  std::vector<Queued> later;
  for (auto& q : queue) {
    if (q.frames == 0) due.push_back(std::move(q.answer));
    else later.push_back({std::move(q.answer), q.frames - 1});
  }
  queue = std::move(later);
  for (auto& answer : due) {
    // An answer that throws a standard exception is logged, and the others due in this frame still
    // run.
    try {
      answer();
    } catch (const std::exception& e) {
      Log::Error("a service answer failed: {}", e.what());
    }
  }
}

std::size_t ServicePump::Pending() { return Queue().size(); }

void ServicePump::Clear() { Queue().clear(); }

}  // namespace engine::services
