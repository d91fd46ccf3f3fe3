/*
 * Polls a shared task once per frame, marks it failed if the deadline passes first, then calls the
 * handler once if one was given.
 */
#include "online/services/backend/BackendReply.h"

#include "engine/Time.h"

namespace backend_reply {

engine::Routine Await(std::shared_ptr<Task> task, Handler handler, double limit) {
  const double until = engine::Time::unscaledTime + limit;
  while (!task->IsDone() && engine::Time::unscaledTime < until) co_await engine::NextFrame();
  if (!task->IsDone()) {
    task->state = engine::services::TaskState::Failed;
    task->error = "no answer";
  }
  if (handler) handler(*task);
}

}  // namespace backend_reply
