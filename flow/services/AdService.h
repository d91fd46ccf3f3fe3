#pragma once
// What the game's popups ask of advertising: rewarded videos whose reward the caller grants, and
// interstitials between levels. The ads service of the economy installs itself here; until it
// does, no video is ever available (the caller hears false at once) and an interstitial request
// goes on at once.
#include <functional>

class AdService {
 public:
  virtual ~AdService() = default;

  // `onClosed(rewarded)` is called once per request.
  virtual void ShowRewardBasedVideo(std::function<void(bool rewarded)> onClosed);
  virtual bool IsVideoReady() const { return false; }
  // `onClose()` is called once per request.
  virtual void ShowInterstitial(std::function<void()> onClose);

  // End-of-level popups since the last interstitial.
  int CountLevel = 0;
  // The interstitial cadence of the end-of-level popups: CountLevel + 1, then whether one is due
  // (player level 6 or more and CountLevel at least the remote "level_show_inter", default 1).
  bool CountEndPopupAndCheckDue(int playerLevel);

  // The service in use: the one installed, else the stand-in.
  static AdService& Get();
  // Installs `service` (null: the stand-in again).
  static void Use(AdService* service);
  static AdService* Current();
};
