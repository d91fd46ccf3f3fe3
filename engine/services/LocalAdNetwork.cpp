/*
 * Simulates ads as a small state machine that is driven by Update. Load and show requests only
 * record what was asked, and later Updates turn that into listener calls. A shown ad spends one
 * Update reporting its start and ends in Finish, which clears the state before making the closing
 * reports. Without a window the chosen outcome ends the ad on the next Update; with one, a
 * countdown or the close button can end it.
 */
#include "engine/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace engine::services {

// The match is exact, so "Rewarded" with a capital gives nullopt.
std::optional<LocalAdNetwork::Outcome> LocalAdNetwork::OutcomeNamed(const std::string& name) {
  if (name == "rewarded") return Outcome::Rewarded;
  if (name == "closed") return Outcome::Closed;
  if (name == "unavailable") return Outcome::Unavailable;
  return std::nullopt;
}

// Only a waiting Unavailable is dropped, and only when videos are among the units and no ad is
// showing; a waiting Closed or Rewarded stays for the next show.
void LocalAdNetwork::Init(const std::string& /*appKey*/, const std::vector<Unit>& units) {
  ++initCount;
  // A fresh fetch of videos finds one again.
  if (std::find(units.begin(), units.end(), Unit::RewardedVideo) != units.end() && next_ == Outcome::Unavailable &&
      showing_ == Showing::None)
    next_.reset();
}

LocalAdNetwork::Outcome LocalAdNetwork::TakeOutcome() {
  const Outcome outcome = next_.value_or(Outcome::Rewarded);
  // Must be read before the reset: it tells an outcome that was asked for from the default, which
  // the window mode treats differently.
  lastAsked_ = next_.has_value();
  next_.reset();
  return outcome;
}

void LocalAdNetwork::LoadInterstitial() {
  ++interstitialLoads;
  // The result is fixed now and reported by Update. With failInterstitialLoads at 2, two loads
  // fail and the third succeeds.
  pendingLoad_ = failInterstitialLoads > 0 ? Outcome::Unavailable : Outcome::Rewarded;
  if (failInterstitialLoads > 0) --failInterstitialLoads;
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const {
  // Looks at the waiting outcome without using it up, so asking repeatedly does not change the
  // next show.
  return showing_ == Showing::None && next_ != Outcome::Unavailable;
}

void LocalAdNetwork::ShowInterstitial() {
  if (showing_ != Showing::None) return;
  // Taken before the readiness check, so a show that fails because nothing is loaded still uses up
  // the outcome. A call during a running ad returns earlier and leaves it in place.
  const Outcome outcome = TakeOutcome();
  if (!interstitialReady_ || outcome == Outcome::Unavailable) {
    failedShow_ = Showing::Interstitial;
    return;
  }
  // A loaded interstitial serves one show; another needs a new load.
  interstitialReady_ = false;
  ++interstitialsShown;
  showing_ = Showing::Interstitial;
  showingOutcome_ = outcome;
  showingAsked_ = lastAsked_;
  startedReported_ = false;
  remaining_ = adSeconds;
  if (windowed_) ShowPlaceholder();
}

void LocalAdNetwork::ShowRewardedVideo() {
  if (showing_ != Showing::None) return;
  const Outcome outcome = TakeOutcome();
  if (outcome == Outcome::Unavailable) {
    failedShow_ = Showing::Video;
    return;
  }
  ++videosShown;
  showing_ = Showing::Video;
  showingOutcome_ = outcome;
  showingAsked_ = lastAsked_;
  startedReported_ = false;
  remaining_ = adSeconds;
  if (windowed_) ShowPlaceholder();
}

void LocalAdNetwork::CloseAd() {
  if (showing_ == Showing::None) return;
  // Counts as not watched to the end, so a video closed this way earns no reward.
  Finish(false);
}

void LocalAdNetwork::Finish(bool watchedToEnd) {
  const Showing was = showing_;
  // Cleared before the listener is called, so a callback can already request the next ad and the
  // availability reported below does not count the finished one as showing.
  showing_ = Showing::None;
  HidePlaceholder();
  if (was == Showing::Video) {
    // The reward comes before the closed report, so a listener knows by the time of closing
    // whether it was earned.
    if (watchedToEnd) {
      if (listener_.rewardedVideoEnded) listener_.rewardedVideoEnded();
      if (listener_.rewardedVideoRewarded) listener_.rewardedVideoRewarded("Reward", 1);
    }
    if (listener_.rewardedVideoClosed) listener_.rewardedVideoClosed();
    if (listener_.rewardedVideoAvailabilityChanged)
      listener_.rewardedVideoAvailabilityChanged(IsRewardedVideoAvailable());
  } else if (was == Showing::Interstitial) {
    if (listener_.interstitialClosed) listener_.interstitialClosed();
  }
}

void LocalAdNetwork::Update(float dt) {
  if (pendingLoad_) {
    const Outcome load = *pendingLoad_;
    // Emptied before the callback, so that a load requested inside it is kept for the next Update
    // instead of being wiped.
    pendingLoad_.reset();
    if (load == Outcome::Unavailable) {
      interstitialReady_ = false;
      if (listener_.interstitialLoadFailed) listener_.interstitialLoadFailed(509, "No ads to show");
    } else {
      interstitialReady_ = true;
      if (listener_.interstitialReady) listener_.interstitialReady();
    }
  }
  if (failedShow_ != Showing::None) {
    const Showing failed = failedShow_;
    // Cleared first for the same reason: a new show that fails inside the callback is reported on
    // the next Update.
    failedShow_ = Showing::None;
    if (failed == Showing::Video && listener_.rewardedVideoShowFailed)
      listener_.rewardedVideoShowFailed(509, "No ads to show");
    if (failed == Showing::Interstitial && listener_.interstitialShowFailed)
      listener_.interstitialShowFailed(509, "No ads to show");
  }
  if (showing_ == Showing::None) return;
  if (!startedReported_) {
    startedReported_ = true;
    if (showing_ == Showing::Video) {
      if (listener_.rewardedVideoOpened) listener_.rewardedVideoOpened();
      if (listener_.rewardedVideoStarted) listener_.rewardedVideoStarted();
    } else {
      if (listener_.interstitialOpened) listener_.interstitialOpened();
      if (listener_.interstitialShowSucceeded) listener_.interstitialShowSucceeded();
    }
    // The end waits for a later Update, even with a large dt; this frame's dt is not taken from
    // the countdown either.
    return;
  }
  if (!windowed_) {
    Finish(showingOutcome_ == Outcome::Rewarded);
    return;
  }
  // The window placeholder: an outcome asked for decides at once, else the countdown runs.
  if (showingAsked_) {
    Finish(showingOutcome_ == Outcome::Rewarded);
    return;
  }
  remaining_ -= dt;
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when the time is over. The label is
  // looked up each time and skipped if it is gone.
  if (Label* label = countdown_.get()) label->text = std::to_string(int(std::ceil(std::max(0.f, remaining_))));
  if (remaining_ <= 0) Finish(true);
}

void LocalAdNetwork::ShowPlaceholder() {
  // Removes an overlay still up, since overlay_ can track only one.
  HidePlaceholder();
  auto* root = GameObject::Create("AdPlaceholder");
  // Keeps the overlay through a scene load while the ad is running.
  GameObject::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->referenceResolution = {720, 1280};
  canvas->sortingOrder = 10000;
  // No rect of its own on the canvas: the panel and the corner button measure from the canvas, the
  // whole screen.

  auto* panel = GameObject::Create("Panel", root->transform());
  auto* pr = panel->AddComponent<UIRect>();
  // Anchors in opposite corners with no added size stretch the panel over the whole canvas.
  pr->anchorMin = {0, 0};
  pr->anchorMax = {1, 1};
  pr->sizeDelta = {0, 0};
  auto* dark = panel->AddComponent<Image>();
  dark->color = {0.05f, 0.05f, 0.1f, 0.96f};

  auto* title = GameObject::Create("Title", root->transform());
  auto* tr = title->AddComponent<UIRect>();
  tr->anchoredPosition = {0, 120};
  tr->sizeDelta = {640, 80};
  auto* tl = title->AddComponent<Label>();
  tl->text = "Advertisement";
  tl->fontSize = 52;
  tl->color = {1, 1, 1, 1};
  tl->raycastTarget = false;

  auto* count = GameObject::Create("Countdown", root->transform());
  auto* cr = count->AddComponent<UIRect>();
  cr->anchoredPosition = {0, -20};
  cr->sizeDelta = {300, 160};
  auto* cl = count->AddComponent<Label>();
  cl->text = std::to_string(int(std::ceil(adSeconds)));
  cl->fontSize = 120;
  cl->color = {1, 0.85f, 0.3f, 1};
  cl->raycastTarget = false;
  countdown_ = cl;

  auto* close = GameObject::Create("Close", root->transform());
  auto* xr = close->AddComponent<UIRect>();
  xr->anchorMin = xr->anchorMax = {1, 1};
  xr->anchoredPosition = {-70, -70};
  xr->sizeDelta = {90, 90};
  auto* xi = close->AddComponent<Image>();
  xi->color = {0.85f, 0.25f, 0.3f, 1};
  auto* button = close->AddComponent<Button>();
  button->onClick.AddListener([this] { CloseAd(); });
  auto* xlabel = GameObject::Create("X", close->transform());
  auto* xlr = xlabel->AddComponent<UIRect>();
  xlr->sizeDelta = {90, 90};
  auto* xl = xlabel->AddComponent<Label>();
  xl->text = "X";
  xl->fontSize = 56;
  xl->color = {1, 1, 1, 1};
  // Keeps the letter from taking the tap meant for the button beneath it.
  xl->raycastTarget = false;
  overlay_ = root;
}

void LocalAdNetwork::HidePlaceholder() {
  // Does nothing when no overlay is up, so Finish can call it in headless runs too.
  if (GameObject* root = overlay_.get()) GameObject::Destroy(root);
  overlay_ = nullptr;
  countdown_ = nullptr;
}

}  // namespace engine::services
