/*
 * Holds the one attribution client for the process and creates the local one on the first Get that
 * finds none.
 */
#include "engine/services/Attribution.h"

#include "engine/services/LocalAttribution.h"

namespace engine::services {
namespace {
std::unique_ptr<Attribution>& Current() {
  static std::unique_ptr<Attribution> client;
  return client;
}
}  // namespace

Attribution& Attribution::Get() {
  if (!Current()) Current() = std::make_unique<LocalAttribution>();
  return *Current();
}

// Passing null makes the next Get create a local client.
void Attribution::Install(std::unique_ptr<Attribution> client) { Current() = std::move(client); }

}  // namespace engine::services
