/*
 * Stores the attribution settings and appends tracked events to a list in memory, without
 * requiring Init first.
 */
#include "engine/services/LocalAttribution.h"

#include <stdexcept>

#include "engine/Log.h"

namespace engine::services {

void LocalAttribution::Init(const std::string& devKey, const std::string& callbackObject) {
  devKey_ = devKey;
  callbackObject_ = callbackObject;
  initialized_ = true;
}

void LocalAttribution::TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  // Thrown before the event is stored, so a failed one does not appear in events().
  if (throwOnEvent) throw std::runtime_error("attribution client failure");
  events_.push_back({name, values});
  Log::Debug("attribution: {} ({} values)", name, values.size());
}

}  // namespace engine::services
