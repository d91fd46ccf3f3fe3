/*
 * Holds the one ad client for the process and creates the local one on the first Get that finds
 * none.
 */
#include "engine/services/AdNetwork.h"

#include "engine/services/LocalAdNetwork.h"

namespace engine::services {
namespace {
std::unique_ptr<AdNetwork>& Current() {
  static std::unique_ptr<AdNetwork> service;
  return service;
}
}  // namespace

AdNetwork& AdNetwork::Get() {
  if (!Current()) Current() = std::make_unique<LocalAdNetwork>();
  return *Current();
}

// The previous client is destroyed here.
void AdNetwork::Install(std::unique_ptr<AdNetwork> service) { Current() = std::move(service); }

}  // namespace engine::services
