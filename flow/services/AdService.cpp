#include "flow/services/AdService.h"

#include "engine/services/RemoteConfig.h"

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

bool AdService::CountEndPopupAndCheckDue(int playerLevel) {
  ++CountLevel;
  const auto every = engine::services::RemoteConfig::Get().GetLong("level_show_inter", 1);
  return playerLevel >= 6 && CountLevel >= every;
}

AdService& AdService::Get() {
  if (AdService* s = InUse()) return *s;
  return StandIn();
}

void AdService::Use(AdService* service) { InUse() = service; }

AdService* AdService::Current() { return InUse(); }
