/*
 * Answers token registration and delivers push messages to the listener through ServicePump, with
 * the fault table deciding each outcome.
 */
#include "engine/services/LocalMessaging.h"

#include <fmt/format.h>

#include <random>

#include "engine/services/pump/ServicePump.h"

namespace engine::services {

void LocalMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
  const bool was = enabled_;
  enabled_ = enabled;
  // Only a change from off to on requests a token; enabling twice does not.
  if (!enabled || was) return;
  ServicePump::Answer(faults_.ForNetworkCall("Token"), [this, alive = alive_](FaultOutcome outcome) {
    // The flag is tested first, because the object may be gone by the time the answer arrives.
    if (!*alive || outcome != FaultOutcome::Ok || !listener_.tokenReceived) return;
    std::random_device device;
    lastToken = fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
    listener_.tokenReceived(lastToken);
  });
}

void LocalMessaging::Deliver(const PushMessage& message) {
  ServicePump::Answer(faults_.For("Message"), [this, alive = alive_, message](FaultOutcome outcome) {
    if (!*alive || outcome != FaultOutcome::Ok || !listener_.messageReceived) return;
    listener_.messageReceived(message);
  });
}

}  // namespace engine::services
