#pragma once
// The local stand-in for the service client's start. Its fault table (call "CheckDependencies"):
// ok completes with Available, fail fails, throttle completes with UnavailableUpdating, cancel
// cancels, delay N answers later, never leaves the check running.
#include "engine/services/ServicePlatform.h"
#include "engine/services/pump/FaultTable.h"

namespace engine::services {

class LocalServicePlatform : public ServicePlatform {
 public:
  std::shared_ptr<ServiceTask<DependencyStatus>> CheckAndFixDependenciesAsync() override;
  FaultTable* faults() override { return &faults_; }
  int checks = 0;

 private:
  FaultTable faults_;
};

}  // namespace engine::services
