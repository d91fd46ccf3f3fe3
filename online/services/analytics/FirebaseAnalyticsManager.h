#pragma once
// The component that brings the outside services up, and the one gateway for analytics.
//
// As soon as it is made it waits for the profile store (at most kProfileWait seconds; past that the
// services start without the play-day counts, and the log says so), counts play days and play
// time, registers the start-up handlers (analytics, push messages, remote settings, then the
// cloud database and the gift codes where those managers are installed) and runs the services'
// dependency check; when the check completes with "available" it raises OnFirebaseReady once.
// Otherwise no service starts in the run: analytics stays silent and remote settings read as
// their defaults.
//
// Every analytics event and user property of the game goes through the operations below; they do
// nothing until Init has run, and a failure of the client never reaches the caller (it is logged).
// One lives on the object made at boot ("FirebaseServices"); instance() answers a silent one when
// there is none.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/services/Analytics.h"
#include "kit/content/Event.h"
#include "kit/profile/UserPropertySink.h"
#include "kit/time/DateTime.h"
#include "kit/values/ItemID.h"

// A service manager of a layer above that the start-up starts in its place of the order.
class FirebaseStartable {
 public:
  virtual ~FirebaseStartable() = default;
  virtual void Init() = 0;
};

class FirebaseAnalyticsManager : public engine::Component, public UserPropertySink {
 public:
  static constexpr const char* kObjectName = "FirebaseServices";
  static constexpr double kProfileWait = 10;  // seconds of unscaled game time
  static constexpr const char* kSaveTodayKey = "FirebaseAnalyticsManagerSaveToday";

  // The live component, else a silent one that reports nothing.
  static FirebaseAnalyticsManager& instance();
  // The object made at boot with the service managers of this layer, made when missing.
  static engine::GameObject* ServicesObject();

  // Installed by the layers above: their managers' Init runs from OnFirebaseReady, after remote
  // settings, in this order.
  static inline FirebaseStartable* databaseManager = nullptr;
  static inline FirebaseStartable* giftCodeManager = nullptr;

  bool IsInit = false;
  Event<> OnFirebaseReady;
  DateTime startTime, endTime;
  int lastNotPlayDayTotal = 0;
  int lastNotPlayTimeTotal = 0;
  bool isNewDay = false;
  // Whether the start-up routine has raised OnFirebaseReady, or ended without it.
  bool ready = false, failed = false;

  void OnConstructed() override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // Starts analytics (once).
  void Init();
  // The start-up routine (see above); Start runs it.
  engine::Routine IEStart();

  // ---- events ----
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const engine::services::AnalyticsParams& parameters);
  void LogEvent(const std::string& name, const std::string& parameterName, int value);
  void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value);
  void LogEvent(const std::string& name, const std::string& parameterName, double value);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);

  void buttonPress(const std::string& prvLocation, const std::string& location, const std::string& btnID,
                   const std::string& gameMode, const std::string& level);
  void menuShowUp(const std::string& prvLocation, const std::string& location);
  void btnShowUp(const std::string& prvLocation, const std::string& location, const std::string& btnStatus,
                 const std::string& btnID);
  void videoAds(const std::string& adsType, const std::string& location, const std::string& adsStatus,
                const std::string& gameMode, const std::string& level);
  void dailyQuestAdd(const std::string& questGroupID, const std::string& questID);
  void dailyQuestCompleted(const std::string& questGroupID, const std::string& questID,
                           const std::string& completeMethod);
  void unlock_achievement(const std::string& achievement_id, const std::string& achievementLevel);
  void achievementClaimed(const std::string& achievement_id, const std::string& achievementLevel);
  // The event "iapReceive".
  void present_offer(const std::string& item_id, const std::string& item_name, const std::string& item_category);
  void iapPurchased(const std::string& item_id, const std::string& item_name, const std::string& item_category);
  // A value of 1 or more: "earn_virtual_currency"; otherwise "spend_virtual_currency" naming buyItem.
  void moneyChange(const std::string& action, const std::string& currency, int value, const std::string& location,
                   ItemID buyItem, const std::string& gameMode, const std::string& level);
  void itemsChange(const std::string& action, const std::string& itemsType, const std::string& itemsID,
                   const std::string& value, const std::string& location, const std::string& gameMode,
                   const std::string& level);
  void login(const std::string& SNSid, const std::string& method);
  void storyMode(const std::string& level, const std::string& usedMoveVrome, const std::string& usedMoveTazlet,
                 const std::string& score, const std::string& status, const std::string& firstWinCount,
                 int winstreakBoosters, int vromePlayTime, int tazletPlayTime);
  void eventMode(const std::string& eventType, const std::string& level, const std::string& usedMoveVrome,
                 const std::string& usedMoveTazlet, const std::string& status, const std::string& firstWinCount,
                 std::int64_t vromePlayTime, std::int64_t tazletPlayTime);
  void level_up(const std::string& level);
  // A level's tutorial script starts and ends, with the script's tutorial id when it has one.
  void tutorial_begin(const std::optional<std::string>& tutorial_id);
  void tutorial_complete(const std::optional<std::string>& tutorial_id);
  void eventShowOff(const std::string& eventType, const std::string& eventDuration, const std::string& totalLevel);

  // ---- user properties ----
  void OnSetProperty(const std::string& key, const std::string& value);
  void SetUserProperty(const std::string& key, int value) override { OnSetProperty(key, std::to_string(value)); }
  void Props_vipDays(int v) { SetUserProperty("vipDays", v); }
  void Props_playDayTotal(int v) { SetUserProperty("playDayTotal", v); }
  void Props_lastNotPlayDayTotal(int v) { SetUserProperty("lastNotPlayDayTotal", v); }
  void Props_lastNotPlayTimeTotal(int v) { SetUserProperty("lastNotPlayTimeTotal", v); }
  void Props_playTimeTotal(int v) { SetUserProperty("playTimeTotal", v); }
  void Props_storyLevel(int v) { SetUserProperty("storyLevel", v); }
  void Props_stars(int v) { SetUserProperty("stars", v); }
  void Props_Coin(int v) { SetUserProperty("Coin", v); }
  void Props_BombStartBooster(int v) { SetUserProperty("BombStartBooster", v); }
  void Props_RocketStartBooster(int v) { SetUserProperty("RocketStartBooster", v); }
  void Props_LightningBombStartBooster(int v) { SetUserProperty("FlowerStartBooster", v); }
  void Props_BreakCrossLineBooster(int v) { SetUserProperty("BreakCrossLineBooster", v); }
  void Props_BreakNChips(int v) { SetUserProperty("BreakNChips", v); }
  void Props_BreakSquareBooster(int v) { SetUserProperty("BreakSquareBooster", v); }
  void Props_RandomPaintBooster(int v) { SetUserProperty("RandomPaintBooster", v); }
  void Props_OpenRandomFragmentBooster(int v) { SetUserProperty("RandFragBooster", v); }
  void Props_unusedLife(int v) { SetUserProperty("unusedLife", v); }
  void Props_totalIAPPurchased(int v) { SetUserProperty("totalIAPPurchased", v); }
  void Props_totalWatchedVideoAds(int v) { SetUserProperty("totalWatchedVideoAds", v); }
  // The client's predefined sign-up-method property names how the player is logged in ("None",
  // "Custom", "Facebook", "NoInternet"): set at Init and whenever the login code changes it.
  void SetSignUpMethod(const std::string& loginType);
  static constexpr const char* kSignUpMethodProperty = "sign_up_method";

  // The device's local time as the counts read it.
  static DateTime Now();
  // The stored form of a date-time: 100 ns ticks with the local kind in the top two bits.
  static std::string StoreDateTime(DateTime t);
  // A missing or unreadable text reads as `fallback`.
  static DateTime ReadDateTime(const std::string& text, DateTime fallback);
  // The calendar date as one number (year, month, day), what the new-day test compares.
  static int DateKey(DateTime t) { return t.Year() * 10000 + t.Month() * 100 + t.Day(); }

 private:
  // Counts play days and play time (steps 2 and 3 of the start).
  void CountPlay();
  void Send(const std::string& name, const engine::services::AnalyticsParams& parameters);

  std::string signUpMethod_ = "None";
  bool silent_ = false;  // the stand-in instance() gives when there is no component
  static inline engine::Ref<FirebaseAnalyticsManager> current_;
};
