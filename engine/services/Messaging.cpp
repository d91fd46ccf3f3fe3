/*
 * Holds the messaging client in use, making a LocalMessaging at the first Get when none is
 * installed.
 */
#include "engine/services/Messaging.h"

#include "engine/services/LocalMessaging.h"

namespace engine::services {
namespace {
std::unique_ptr<Messaging>& Current() {
  static std::unique_ptr<Messaging> service;
  return service;
}
}  // namespace

Messaging& Messaging::Get() {
  if (!Current()) Current() = std::make_unique<LocalMessaging>();
  return *Current();
}

// Destroys the previous client, so references from an earlier Get end here.
void Messaging::Install(std::unique_ptr<Messaging> service) { Current() = std::move(service); }

}  // namespace engine::services
