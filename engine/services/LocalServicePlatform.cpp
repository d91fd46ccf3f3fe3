/*
 * Answers the start-up dependency check through the service pump, turning the outcome from the
 * fault table into a task state and a dependency status.
 */
#include "engine/services/LocalServicePlatform.h"

#include "engine/services/pump/ServicePump.h"

namespace engine::services {

std::shared_ptr<ServiceTask<DependencyStatus>> LocalServicePlatform::CheckAndFixDependenciesAsync() {
  // Counted when asked, whether or not an answer comes.
  ++checks;
  auto task = std::make_shared<ServiceTask<DependencyStatus>>();
  // The task is held by the answer alone: a check nobody waits for any more still ends.
  ServicePump::Answer(faults_.For("CheckDependencies"), [task](FaultOutcome outcome) {
    switch (outcome) {
      case FaultOutcome::Ok:
        task->result = DependencyStatus::Available;
        task->state = TaskState::Completed;
        break;
      // The check itself succeeds here but reports that the services are not usable yet, so a
      // caller has to look at the result as well as the state.
      case FaultOutcome::Throttle:
        task->result = DependencyStatus::UnavailableUpdating;
        task->state = TaskState::Completed;
        break;
      case FaultOutcome::Cancel:
        task->result = DependencyStatus::UnavailableOther;
        task->state = TaskState::Cancelled;
        break;
      default:
        task->result = DependencyStatus::UnavailableOther;
        task->state = TaskState::Failed;
        task->error = "the dependency check failed";
    }
  });
  return task;
}

}  // namespace engine::services
