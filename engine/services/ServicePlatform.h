#pragma once
// The service client's own start: it checks that the outside services' components are installed
// and fixes what it can; the task's result is the status, Available when every service may start.
// The client in use is the local stand-in unless one is installed.
#include <memory>

#include "engine/services/pump/ServiceTask.h"

namespace engine::services {

class FaultTable;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther
};
const char* ToString(DependencyStatus status);

class ServicePlatform {
 public:
  virtual ~ServicePlatform() = default;
  virtual std::shared_ptr<ServiceTask<DependencyStatus>> CheckAndFixDependenciesAsync() = 0;
  virtual FaultTable* faults() { return nullptr; }

  static ServicePlatform& Get();
  static void Install(std::unique_ptr<ServicePlatform> service);
};

}  // namespace engine::services
