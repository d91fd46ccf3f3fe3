#pragma once
// The ad-mediation client: rewarded videos and interstitials. The game talks to it only through
// the ads service of the economy; the client reports back through the listener it was given, on
// the main thread, during its Update. The service in use is the local stand-in unless one is
// installed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

// What the client reports; every report is delivered from Update.
struct AdNetworkListener {
  std::function<void()> interstitialReady;
  std::function<void(int code, const std::string& description)> interstitialLoadFailed;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(int code, const std::string& description)> interstitialShowFailed;
  std::function<void()> interstitialClicked;
  std::function<void()> interstitialClosed;

  std::function<void()> rewardedVideoOpened;
  std::function<void()> rewardedVideoStarted;
  std::function<void()> rewardedVideoEnded;
  std::function<void(const std::string& rewardName, int amount)> rewardedVideoRewarded;
  std::function<void()> rewardedVideoClosed;
  std::function<void(bool available)> rewardedVideoAvailabilityChanged;
  std::function<void(int code, const std::string& description)> rewardedVideoShowFailed;
};

class AdNetwork {
 public:
  enum class Unit { RewardedVideo, Interstitial };

  virtual ~AdNetwork() = default;

  virtual void Init(const std::string& appKey, const std::vector<Unit>& units) = 0;
  virtual void SetListener(AdNetworkListener listener) = 0;
  // The client calls the listener on the game's side (from Update) rather than on its own thread.
  virtual void SetClientSideCallbacks(bool onGameSide) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void ValidateIntegration() = 0;
  virtual std::string AdvertiserId() const = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;

  // One frame of the client: delivers what happened since the last one. `dt` in seconds of real
  // time (an ad runs whatever the game's time scale).
  virtual void Update(float dt) = 0;

  static AdNetwork& Get();
  static void Install(std::unique_ptr<AdNetwork> service);
};

}  // namespace engine::services
