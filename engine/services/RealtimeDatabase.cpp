/*
 * Owns the one database client of the process, built as the local one when Instance finds none.
 */
#include "engine/services/RealtimeDatabase.h"

#include "engine/services/LocalRealtimeDatabase.h"

namespace engine::services {
namespace {
std::unique_ptr<RealtimeDatabase>& Current() {
  static std::unique_ptr<RealtimeDatabase> service;
  return service;
}
}  // namespace

RealtimeDatabase& RealtimeDatabase::Instance() {
  if (!Current()) Current() = std::make_unique<LocalRealtimeDatabase>();
  return *Current();
}

// The previous client is destroyed here; references Instance gave out earlier end with it.
void RealtimeDatabase::Install(std::unique_ptr<RealtimeDatabase> service) { Current() = std::move(service); }

}  // namespace engine::services
