#pragma once
// The local stand-in for the ad-mediation client. It has no network: every ad is a placeholder.
//
// Headless (the default) an ad's outcome is what the test or the operator script asked for last
// (SetNextOutcome), applying to the next request only; without one, videos are available and
// watched to the end, and interstitials load and close.
//   Rewarded     the video plays to its end and earns its reward (interstitial: shown and closed)
//   Closed       the video is closed early: no reward (interstitial: shown and closed)
//   Unavailable  nothing to show: the video is not available, the interstitial does not load
// Each report comes on the next Update after the request, in the order a real client sends them.
//
// In the window (SetWindowed) a shown ad is a full-screen placeholder over everything else: a
// dark panel, a countdown of `adSeconds` and a close button. Watched to the end the video is
// rewarded; closed early it is not. An outcome asked for still decides the next request.
#include <deque>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/services/AdNetwork.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace engine::services {

class LocalAdNetwork : public AdNetwork {
 public:
  enum class Outcome { Rewarded, Closed, Unavailable };
  // "rewarded", "closed" or "unavailable".
  static std::optional<Outcome> OutcomeNamed(const std::string& name);

  void Init(const std::string& appKey, const std::vector<Unit>& units) override;
  void SetListener(AdNetworkListener listener) override { listener_ = std::move(listener); }
  void SetClientSideCallbacks(bool onGameSide) override { clientSide_ = onGameSide; }
  void SetUserId(const std::string& id) override { userId_ = id; }
  void ValidateIntegration() override {}
  std::string AdvertiserId() const override { return "00000000-0000-0000-0000-000000000000"; }
  void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;

  void Update(float dt) override;

  // ---- control of the stand-in ----
  void SetNextOutcome(Outcome outcome) { next_ = outcome; }
  void SetWindowed(bool windowed) { windowed_ = windowed; }
  float adSeconds = 5;
  // Interstitial loads still to fail (retry tests).
  int failInterstitialLoads = 0;
  // What the client has been asked so far.
  int initCount = 0;
  int interstitialLoads = 0;
  int videosShown = 0;
  int interstitialsShown = 0;
  const std::string& userId() const { return userId_; }
  bool paused() const { return paused_; }
  bool showing() const { return showing_ != Showing::None; }
  // The window placeholder's close button, as a tap on it would.
  void CloseAd();

 private:
  enum class Showing { None, Video, Interstitial };
  // The outcome of the next request, used up by it.
  Outcome TakeOutcome();
  void Finish(bool watchedToEnd);
  void ShowPlaceholder();
  void HidePlaceholder();

  AdNetworkListener listener_;
  std::optional<Outcome> next_;
  bool windowed_ = false;
  bool clientSide_ = false;
  bool trackNetwork_ = false;
  bool paused_ = false;
  std::string userId_;
  bool interstitialReady_ = false;
  // A load asked for, answered on the next Update.
  std::optional<Outcome> pendingLoad_;
  Showing showing_ = Showing::None;
  Outcome showingOutcome_ = Outcome::Rewarded;
  // The shown ad's outcome was asked for (else the window's countdown and close button decide).
  bool showingAsked_ = false;
  bool lastAsked_ = false;
  // A show that failed, reported on the next Update.
  Showing failedShow_ = Showing::None;
  bool startedReported_ = false;
  float remaining_ = 0;
  Ref<GameObject> overlay_;
  Ref<Label> countdown_;
};

}  // namespace engine::services
