/*
 * Keeps the one notification client of the process and builds the local one when Get finds none.
 */
#include "engine/services/Notifications.h"

#include "engine/services/LocalNotifications.h"

namespace engine::services {
namespace {
std::unique_ptr<Notifications>& Current() {
  static std::unique_ptr<Notifications> service;
  return service;
}
}  // namespace

std::optional<PendingNotification> Notifications::Find(int id) const {
  // Pending returns a temporary list, so the match is handed back as a copy.
  for (const auto& p : Pending())
    if (p.id == id) return p;
  return std::nullopt;
}

Notifications& Notifications::Get() {
  if (!Current()) Current() = std::make_unique<LocalNotifications>();
  return *Current();
}

void Notifications::Install(std::unique_ptr<Notifications> service) { Current() = std::move(service); }

}  // namespace engine::services
