/*
 * Connects the game to the ad network: it loads and shows interstitials and rewarded videos and
 * answers whoever asked for them. A show call stores the caller's callback, and the network's
 * listener, set up in Subscribe, later leads to that callback through a close routine or a failure
 * handler. Callbacks are taken out of their member before they run, so one can ask for another ad
 * without being called twice. Closing or failing also starts the fetch of the next ad.
 */
#include "economy/ads/AdsManager.h"

#include <utility>

#include "economy/store/OutsideGrant.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/services/AdNetwork.h"
#include "flow/services/RetentionService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "online/services/remote/RemoteKey.h"

using engine::Log;
using engine::services::AdNetwork;

// Tries the cached instance, then an object named "AdsManager" in the scene, and only then creates
// one that survives scene loads.
AdsManager* AdsManager::Instance() {
  if (AdsManager* ads = instance_.get()) return ads;
  if (engine::GameObject* go = engine::GameObject::Find("AdsManager"))
    if (AdsManager* found = go->GetComponent<AdsManager>()) {
      instance_ = found;
      return found;
    }
  auto* go = engine::GameObject::Create("AdsManager");
  engine::GameObject::DontDestroyOnLoad(go);
  instance_ = go->AddComponent<AdsManager>();
  return instance_.get();
}

bool AdsManager::HasInstance() { return instance_.IsPresent(); }

void AdsManager::Awake() {
  // The first instance wins; a second one neither replaces it nor becomes the ad service.
  if (!instance_.IsPresent()) instance_ = this;
  if (instance_.get() == this) AdService::Use(this);
}

void AdsManager::Start() {
  // Update calls Start as well, so the guard keeps the client from being initialised twice.
  if (started_) return;
  started_ = true;
  m_ApplicationKey = Android_Key;
  AdNetwork& client = AdNetwork::Get();
  client.SetClientSideCallbacks(true);
  // The advertising id is asked for the client's own use only; it is not logged.
  (void)client.AdvertiserId();
  client.ValidateIntegration();
  client.SetUserId(engine::Device::DeviceUniqueIdentifier());
  client.Init(m_ApplicationKey, {AdNetwork::Unit::RewardedVideo, AdNetwork::Unit::Interstitial});
  Subscribe();
  StartInterLoad();
}

void AdsManager::Subscribe() {
  engine::services::AdNetworkListener l;
  // The handlers hold a Ref to this object, not a plain pointer, so an event that arrives after
  // its destruction finds null and is dropped.
  engine::Ref<AdsManager> self = this;
  l.interstitialReady = [] { Log::Info("Ads: interstitial ready"); };
  l.interstitialLoadFailed = [self](int code, const std::string& description) {
    Log::Info("Ads: interstitial load failed: {} {}", code, description);
    // Each failure schedules another try, with a delay that LoadInterRoutine lengthens.
    if (AdsManager* a = self.get()) a->StartInterLoad();
  };
  l.interstitialShowSucceeded = [] { Log::Info("Ads: interstitial shown"); };
  l.interstitialShowFailed = [self](int code, const std::string& description) {
    Log::Info("Ads: interstitial show failed: {} {}", code, description);
    AdsManager* a = self.get();
    if (!a) return;
    // The caller waits for the ad to be over, so a failed show has to answer it as a close would.
    auto callback = std::exchange(a->OnCloseInter, nullptr);
    if (callback) callback();
    a->timeTryRequestInter = 0;
    a->RequestInterstitial();
  };
  l.interstitialClicked = [] { Log::Info("Ads: interstitial clicked"); };
  l.interstitialOpened = [] { Log::Info("Ads: interstitial opened"); };
  l.interstitialClosed = [self] {
    if (AdsManager* a = self.get()) a->StartCoroutine(a->InterClosedRoutine(), "InterClosed");
  };
  l.rewardedVideoOpened = [self] {
    if (AdsManager* a = self.get()) a->SilenceMusic();
  };
  l.rewardedVideoStarted = [] { Log::Info("Ads: video started"); };
  l.rewardedVideoEnded = [self] {
    // Either event, the video's end or the network's reward, is enough to count the video as
    // watched.
    if (AdsManager* a = self.get()) a->isRewarded = true;
  };
  l.rewardedVideoRewarded = [self](const std::string& name, int amount) {
    Log::Info("Ads: video rewarded {} {}", amount, name);
    if (AdsManager* a = self.get()) a->isRewarded = true;
  };
  l.rewardedVideoClosed = [self] {
    AdsManager* a = self.get();
    if (!a) return;
    // Cleared at once, while the caller is answered later by the routine. A request made in
    // between can therefore start a new video and reset `isRewarded`.
    a->videoShowing_ = false;
    a->StartCoroutine(a->VideoClosedRoutine(), "VideoClosed");
  };
  l.rewardedVideoAvailabilityChanged = [](bool available) { Log::Info("Ads: video available {}", available); };
  l.rewardedVideoShowFailed = [self](int code, const std::string& description) {
    Log::Info("Ads: video show failed: {} {}", code, description);
    AdsManager* a = self.get();
    if (!a) return;
    a->videoShowing_ = false;
    auto callback = std::exchange(a->OnVideoClosed, nullptr);
    // A video that could not be shown earns nothing, whatever `isRewarded` holds.
    if (callback) callback(false);
    a->RequestRewardBasedVideo();
    a->RestoreMusic();
  };
  AdNetwork::Get().SetListener(std::move(l));
}

void AdsManager::StartInterLoad() {
  // Stops the pending load first, so failures in quick succession do not pile up several timers.
  StopCoroutine(loadInter_);
  loadInter_ = StartCoroutine(LoadInterRoutine(), "LoadInter");
}

engine::Routine AdsManager::LoadInterRoutine() {
  // Real time, so a paused or slowed game does not delay the load. After a reset to 0 the tries
  // wait 0, 5, 10 seconds and so on.
  co_await engine::SecondsRealtime(timeTryRequestInter);
  RequestInterstitial();
  timeTryRequestInter += 5;
}

void AdsManager::RequestInterstitial() {
  const bool allowed = FirebaseRemoteManager::Get(RemoteKey::ShowInter) != 0;
  const bool bought = ProfileManager::userProfile && ProfileManager::userProfile->isBuyIAP();
  // Loads only when the remote switch is on, no interstitial is ready and the player has bought
  // nothing. Without a profile the player counts as not having bought.
  if (allowed && !AdNetwork::Get().IsInterstitialReady() && !bought) AdNetwork::Get().LoadInterstitial();
}

void AdsManager::RequestRewardBasedVideo() {
  AdNetwork& client = AdNetwork::Get();
  if (client.IsRewardedVideoAvailable()) return;
  // Initialises the client again for rewarded video alone, which leaves the interstitial unit out
  // of this request.
  client.Init(m_ApplicationKey, {AdNetwork::Unit::RewardedVideo});
  client.ShouldTrackNetworkState(true);
}

bool AdsManager::IsVideoReady() const { return AdNetwork::Get().IsRewardedVideoAvailable(); }

void AdsManager::ShowInterstitial(std::function<void()> onClose) {
  // The earlier caller is answered before it is replaced.
  if (auto earlier = std::exchange(OnCloseInter, nullptr)) earlier();
  OnCloseInter = std::move(onClose);
  AdNetwork& client = AdNetwork::Get();
  if (client.IsInterstitialReady()) {
    client.ShowInterstitial();
    return;
  }
  Log::Info("Interstitial is not ready yet");
  // With nothing to show the caller is answered straight away, so game flow that waits on the
  // callback goes on.
  if (auto callback = std::exchange(OnCloseInter, nullptr)) callback();
}

void AdsManager::ShowRewardBasedVideo(std::function<void(bool rewarded)> onClosed) {
  if (auto earlier = std::exchange(OnVideoClosed, nullptr)) earlier(false);
  OnVideoClosed = std::move(onClosed);
  // A video still on screen answers the newest caller when it closes.
  if (videoShowing_) return;
  isRewarded = false;
  AdNetwork& client = AdNetwork::Get();
  if (client.IsRewardedVideoAvailable()) {
    FirebaseAnalyticsManager::instance().LogEvent("show_video");
    videoShowing_ = true;
    client.ShowRewardedVideo();
    return;
  }
  if (auto callback = std::exchange(OnVideoClosed, nullptr)) callback(false);
  // Nothing to show: make sure a video is being fetched for the next ask.
  RequestRewardBasedVideo();
}

// Settles a closed video once the application has focus again: counters first, then the caller,
// then saving, and last the next fetch and the music.
engine::Routine AdsManager::VideoClosedRoutine() {
  co_await engine::Until([] { return applicationHasFocus; });
  if (isRewarded && ProfileManager::userProfile) {
    UserProfile& user = *ProfileManager::userProfile;
    user.SetVideoAdCounter(user.VideoAdCounter() + 1);
    user.SetTotalWatchedVideoAds(user.TotalWatchedVideoAds() + 1);
    FirebaseAnalyticsManager::instance().Props_totalWatchedVideoAds(user.TotalWatchedVideoAds());
  }
  if (isRewarded) RetentionService::Get().OnRewardedVideo();
  // Copied because the callback may ask for another video, and ShowRewardBasedVideo sets
  // `isRewarded` back to false before the save below tests it.
  const bool rewarded = isRewarded;
  // A video closed early still answers its caller, with false.
  if (auto callback = std::exchange(OnVideoClosed, nullptr)) callback(rewarded);
  // What the caller credited for the video is the player's only once it is in the file.
  if (rewarded) OutsideGrant::Secure("the video's reward", OutsideGrant::kRewardNotSaved);
  RequestRewardBasedVideo();
  RestoreMusic();
}

engine::Routine AdsManager::InterClosedRoutine() {
  co_await engine::Until([] { return applicationHasFocus; });
  if (auto callback = std::exchange(OnCloseInter, nullptr)) callback();
  // A shown ad ends the run of failures, so the next retry starts without a delay.
  timeTryRequestInter = 0;
  // Logged at the close, so an interstitial that failed to show is not counted.
  FirebaseAnalyticsManager::instance().LogEvent("show_inter");
  RequestInterstitial();
}

void AdsManager::SilenceMusic() {
  // The music is muted, not stopped, so it keeps its place; RestoreMusic returns it to the
  // player's volume setting.
  if (AudioAssistant* audio = AudioAssistant::main())
    if (engine::AudioSource* music = audio->music.get()) music->SetVolume(0);
}

void AdsManager::RestoreMusic() {
  if (AudioAssistant* audio = AudioAssistant::main())
    if (engine::AudioSource* music = audio->music.get()) music->SetVolume(AudioAssistant::musicVolume());
}

void AdsManager::Update() {
  if (!started_) Start();
  // Unscaled time keeps the ad client running while the game's time is stopped.
  AdNetwork::Get().Update(engine::Time::unscaledDeltaTime);
}

void AdsManager::OnApplicationPause(bool paused) { AdNetwork::Get().OnApplicationPause(paused); }

void AdsManager::OnDestroy() {
  // Each reference is cleared only if it still points here, so destroying a duplicate leaves the
  // active manager in place.
  if (AdService::Current() == this) AdService::Use(nullptr);
  if (instance_.get() == this) instance_ = nullptr;
}
