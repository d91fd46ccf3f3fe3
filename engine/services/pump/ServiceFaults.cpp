/*
 * Finds the fault table of a service client by its short name, so that scripts and tests can set
 * outcomes without knowing the client classes. Of asks the client in use at each call, and
 * ClearAll goes through the same lookup for each name.
 */
#include "engine/services/pump/ServiceFaults.h"

#include "engine/services/Analytics.h"
#include "engine/services/Messaging.h"
#include "engine/services/Notifications.h"
#include "engine/services/RealtimeDatabase.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServicePlatform.h"
#include "engine/services/backend/GameBackend.h"
#include "engine/services/pump/FaultTable.h"
#include "engine/services/social/SocialNetwork.h"

namespace engine::services {

// A new service needs its name here, in Names and in ClearAll's list; the three are kept in step
// by hand. An unknown name gives null, as does a client without a table.
FaultTable* ServiceFaults::Of(const std::string& service) {
  if (service == "analytics") return Analytics::Get().faults();
  if (service == "remote") return RemoteConfig::Get().faults();
  if (service == "database") return RealtimeDatabase::Instance().faults();
  if (service == "messaging") return Messaging::Get().faults();
  if (service == "notifications") return Notifications::Get().faults();
  if (service == "platform") return ServicePlatform::Get().faults();
  if (service == "backend") return GameBackend::Get().faults();
  if (service == "social") return SocialNetwork::Get().faults();
  return nullptr;
}

const char* ServiceFaults::Names() {
  return "analytics|remote|database|messaging|notifications|platform|backend|social";
}

void ServiceFaults::ClearAll() {
  for (const char* name :
       {"analytics", "remote", "database", "messaging", "notifications", "platform", "backend", "social"})
    if (FaultTable* t = Of(name)) t->Clear();
}

}  // namespace engine::services
