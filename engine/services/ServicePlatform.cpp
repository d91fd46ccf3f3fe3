/*
 * Names the dependency states as text and holds the platform client in use, built as the local one
 * when Get finds none.
 */
#include "engine/services/ServicePlatform.h"

#include "engine/services/LocalServicePlatform.h"

namespace engine::services {
namespace {
std::unique_ptr<ServicePlatform>& Current() {
  static std::unique_ptr<ServicePlatform> service;
  return service;
}
}  // namespace

// The result points to a string literal, so the caller never frees it.
const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    // Leaves the switch for the shared return below, which also covers a number outside the enum.
    // Without a default label, compilers can warn when a new state is not handled here.
    case DependencyStatus::UnavailableOther:
      break;
  }
  return "UnavailableOther";
}

ServicePlatform& ServicePlatform::Get() {
  if (!Current()) Current() = std::make_unique<LocalServicePlatform>();
  return *Current();
}

void ServicePlatform::Install(std::unique_ptr<ServicePlatform> service) { Current() = std::move(service); }

}  // namespace engine::services
