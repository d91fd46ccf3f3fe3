/*
 * Keeps the client in use in one slot: Get makes a local one when the slot is empty, and Install
 * destroys the previous client, so references taken from Get end there.
 */
#include "engine/services/social/SocialNetwork.h"

#include "engine/services/social/LocalSocialNetwork.h"

namespace engine::services {
namespace {
std::unique_ptr<SocialNetwork>& Current() {
  static std::unique_ptr<SocialNetwork> service;
  return service;
}
}  // namespace

SocialNetwork& SocialNetwork::Get() {
  if (!Current()) Current() = std::make_unique<LocalSocialNetwork>();
  return *Current();
}

void SocialNetwork::Install(std::unique_ptr<SocialNetwork> service) { Current() = std::move(service); }

}  // namespace engine::services
