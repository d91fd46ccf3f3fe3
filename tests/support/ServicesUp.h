#pragma once
// The analytics gateway started at once, as the services' start-up does once its check passed,
// for tests that read what the game reports without running the start-up: the gateway is made
// and initialised, and what its start reports (the play counters) is forgotten.
#include "engine/services/LocalAnalytics.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace morvi_test {

inline FirebaseAnalyticsManager* StartAnalytics(engine::services::LocalAnalytics* reports) {
  engine::GameObject* services = FirebaseAnalyticsManager::ServicesObject();
  auto* manager = services->GetComponent<FirebaseAnalyticsManager>();
  if (!manager) manager = services->AddComponent<FirebaseAnalyticsManager>();
  manager->Init();
  if (reports) reports->ClearReports();
  return manager;
}

}  // namespace morvi_test
