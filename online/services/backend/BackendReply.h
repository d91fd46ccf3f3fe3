#pragma once
// Waiting for one backend answer inside a routine: the handler runs with the finished task once
// it is answered, or with a failed one ("no answer") when no answer came within the limit, so
// that no caller waits for ever.
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "engine/services/backend/GameBackend.h"

namespace backend_reply {

using Task = engine::services::GameBackend::Task;
using Handler = std::function<void(const Task&)>;

// Seconds of unscaled time a request may stay unanswered.
inline constexpr double kAnswerLimit = 30;

engine::Routine Await(std::shared_ptr<Task> task, Handler handler, double limit = kAnswerLimit);

}  // namespace backend_reply
