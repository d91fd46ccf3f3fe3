/*
 * Holds the one analytics client for the process and creates the local one on the first Get that
 * finds none.
 */
#include "engine/services/Analytics.h"

#include "engine/services/LocalAnalytics.h"

namespace engine::services {
namespace {
std::unique_ptr<Analytics>& Current() {
  static std::unique_ptr<Analytics> service;
  return service;
}
}  // namespace

Analytics& Analytics::Get() {
  if (!Current()) Current() = std::make_unique<LocalAnalytics>();
  return *Current();
}

// The previous client is destroyed here.
void Analytics::Install(std::unique_ptr<Analytics> service) { Current() = std::move(service); }

}  // namespace engine::services
