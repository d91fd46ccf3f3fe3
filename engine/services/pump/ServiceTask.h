#pragma once
// The handle of one request to an outside service: the client answers it later, through the
// service pump, on the main thread. `state` stays Running until then; a request that is never
// answered stays Running for good.
#include <string>
#include <variant>

namespace engine::services {

enum class TaskState { Running, Completed, Failed, Cancelled };

template <class T = std::monostate>
struct ServiceTask {
  TaskState state = TaskState::Running;
  T result{};
  std::string error;  // why it failed or was cancelled

  bool IsDone() const { return state != TaskState::Running; }
  bool IsCompleted() const { return state == TaskState::Completed; }
  bool IsFaulted() const { return state == TaskState::Failed; }
  bool IsCanceled() const { return state == TaskState::Cancelled; }
};

}  // namespace engine::services
