#include "engine/services/RemoteConfig.h"

#include "engine/services/LocalRemoteConfig.h"

namespace engine::services {
namespace {
std::unique_ptr<RemoteConfig>& Current() {
  static std::unique_ptr<RemoteConfig> service;
  return service;
}
}  // namespace

RemoteConfig& RemoteConfig::Get() {
  if (!Current()) Current() = std::make_unique<LocalRemoteConfig>();
  return *Current();
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) { Current() = std::move(service); }

}  // namespace engine::services
