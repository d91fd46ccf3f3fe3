/*
 * Reads the scene, game mode and player level afresh for each analytics line, so callers pass only
 * what differs, and a missing game manager or user gives an empty string while the line is still
 * sent.
 */
#include "retention/rewards/FeatureReport.h"

#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace feature_report {

namespace {
std::string GameMode() {
  const GameManager* gm = GameManager::instance();
  return gm ? ToString(gm->typeGame) : std::string();
}
std::string Level() {
  const CurrentUser* user = CurrentUser::main();
  return user ? std::to_string(user->level()) : std::string();
}
}  // namespace

// PopupSpin also calls this, to fill its reward claim's action.
std::string SceneName() {
  const GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
}

void Press(const std::string& location, const std::string& btnID) {
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), location, btnID, GameMode(), Level());
}

void Video(const std::string& adsType, bool watched) {
  FirebaseAnalyticsManager::instance().videoAds(adsType, SceneName(), watched ? "finish" : "interrupt", GameMode(),
                                                Level());
}

}  // namespace feature_report
