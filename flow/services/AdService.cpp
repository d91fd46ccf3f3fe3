/*
 * Answers each request at once with no ad shown, unless Use has installed another service, which
 * is held as a raw pointer and never deleted here.
 */
#include "flow/services/AdService.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "online/services/remote/RemoteKey.h"


namespace {
AdService*& InUse() {
  static AdService* service = nullptr;
  return service;
}
AdService& StandIn() {
  static AdService standIn;
  return standIn;
}
}  // namespace

void AdService::ShowRewardBasedVideo(std::function<void(bool rewarded)> onClosed) {
  if (onClosed) onClosed(false);
}

void AdService::ShowInterstitial(std::function<void()> onClose) {
  if (onClose) onClose();
}

// Popups below level 6 are counted too: with a cadence of 3, the third popup is due at level 6 but
// not at level 5.
bool AdService::CountEndPopupAndCheckDue(int playerLevel) {
  ++CountLevel;
  const auto every = FirebaseRemoteManager::Get(RemoteKey::LevelShowInter);
  return playerLevel >= 6 && CountLevel >= every;
}

AdService& AdService::Get() {
  if (AdService* s = InUse()) return *s;
  return StandIn();
}

void AdService::Use(AdService* service) { InUse() = service; }

AdService* AdService::Current() { return InUse(); }
