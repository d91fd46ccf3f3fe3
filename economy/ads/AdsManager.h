#pragma once
// The game's one entry to advertising: rewarded videos, whose reward the caller grants, and
// interstitials between levels, over the ad-mediation client (engine/services/AdNetwork).
//
// Interstitials load only while the remote setting "show_inter" is not 0 and the player never
// bought anything; a failed load is tried again after a delay that grows by 5 s each time and
// goes back to 0 once an interstitial closed or failed to show. Results reach the caller once per
// request and only on a frame in which the application has the focus. A new request while one is
// pending first answers the earlier caller (false for a video). The music is silenced while a
// video plays and comes back at the player's setting. Every rewarded video counts into the day's
// and the lifetime video counters. A reward the caller credited that cannot be saved is told to the
// player (OutsideGrant).
//
// Neither the advertising id nor the device id is ever written to the log.
#include <functional>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "flow/services/AdService.h"

class AdsManager : public engine::Component, public AdService {
 public:
  // The ad account's application key (a setting of the scene object).
  std::string Android_Key = "morvi-local";
  std::string m_ApplicationKey;

  std::function<void(bool rewarded)> OnVideoClosed;
  bool isRewarded = false;
  std::function<void()> OnCloseInter;
  float timeTryRequestInter = 0;

  static auto Fields() { return std::tuple{engine::Field("Android_Key", &AdsManager::Android_Key)}; }

  // The scene's service: found on first use, else made on an object kept across scenes; it is the
  // game's AdService from then on.
  static AdsManager* Instance();
  static bool HasInstance();

  // The application has the focus (the window keeps it; a test may take it away).
  static inline bool applicationHasFocus = true;

  void ShowRewardBasedVideo(std::function<void(bool rewarded)> onClosed) override;
  bool IsVideoReady() const override;
  void ShowInterstitial(std::function<void()> onClose) override;
  void RequestInterstitial();
  void RequestRewardBasedVideo();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused);

 private:
  void Subscribe();
  engine::Routine LoadInterRoutine();
  engine::Routine VideoClosedRoutine();
  engine::Routine InterClosedRoutine();
  void RestoreMusic();
  void SilenceMusic();
  void StartInterLoad();

  bool started_ = false;
  // A rewarded video was shown and has not closed or failed yet.
  bool videoShowing_ = false;
  engine::RoutineHandle loadInter_;
  static inline engine::Ref<AdsManager> instance_;
};
