/*
 * Starts the outside services in order and turns the game's events and properties into calls on
 * the analytics client. The routine begun in Awake counts the play day, registers the handlers and
 * raises OnFirebaseReady, whose handler here is Init. Init then reports the figures that CountPlay
 * left in the members. Events, whether from LogEvent or from the named catalogue methods, pass
 * through Send, and properties through OnSetProperty. Both drop their data while IsInit is false,
 * so nothing is queued for later. Play time is measured from startTime and added to the stored
 * total when the application quits.
 */
#include "online/services/analytics/FirebaseAnalyticsManager.h"

#include <charconv>
#include <exception>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/services/ServicePlatform.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileData.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/TrueTime.h"
#include "kit/time/VipTimeSchedule.h"
#include "online/services/messaging/FirebaseMessagingManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"

using engine::PlayerPrefs;
using engine::services::Analytics;
using engine::services::AnalyticsParams;

namespace {

constexpr std::uint64_t kLocalKind = 2;  // the time-zone kind "local" in the top two bits
// The low 62 bits, which hold the tick count once the kind bits are stripped.
constexpr std::uint64_t kTicksMask = (std::uint64_t(1) << 62) - 1;

}  // namespace

FirebaseAnalyticsManager& FirebaseAnalyticsManager::instance() {
  if (FirebaseAnalyticsManager* live = current_.get(); live && !live->IsDestroyed()) return *live;
  static FirebaseAnalyticsManager silent;
  silent.silent_ = true;
  return silent;
}

// Looks the object up by name first, so repeated calls share one object for as long as it exists.
// A new one is marked to outlive scene loads, since the services run for the whole session.
engine::GameObject* FirebaseAnalyticsManager::ServicesObject() {
  if (engine::GameObject* go = engine::GameObject::Find(kObjectName)) return go;
  auto* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  return go;
}

// The first component made keeps the slot. A second one made while the first is present changes
// neither current_ nor the property sink, and its Awake starts no routine.
void FirebaseAnalyticsManager::OnConstructed() {
  if (!current_.IsPresent()) current_ = this;
  if (current_.get() == this) UserPropertySink::current = this;
}

// Each reference is cleared only if it points here, so destroying a duplicate leaves the live
// component registered.
void FirebaseAnalyticsManager::OnDestroy() {
  if (current_.get() == this) current_.reset();
  if (UserPropertySink::current == this) UserPropertySink::current = nullptr;
}

void FirebaseAnalyticsManager::Awake() {
  // At once when the services object is made (the boot): the first scene starts with the
  // services up when the check answers at once.
  if (current_.get() == this) StartCoroutine(IEStart(), "FirebaseStart");
}

// The choice is made anew at each call: TrueTime once it is known, the device's clock until then.
DateTime FirebaseAnalyticsManager::Now() { return TrueTime::IsKnown() ? TrueTime::Now() : DateTime::Now(); }

// Kind 2 sets the top bit, so the text is a negative number: 5 ticks are stored as
// "-9223372036854775803". ReadDateTime masks the kind off and gets 5 back.
std::string FirebaseAnalyticsManager::StoreDateTime(DateTime t) {
  const std::uint64_t raw = (std::uint64_t(t.ticks) & kTicksMask) | (kLocalKind << 62);
  return std::to_string(std::int64_t(raw));
}

// The whole text must be one number: "12x" parses as 12 but stops before the end, so it gives the
// fallback. After masking, the ticks cannot be negative, which is why only the upper bound is
// tested.
DateTime FirebaseAnalyticsManager::ReadDateTime(const std::string& text, DateTime fallback) {
  std::int64_t raw = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), raw);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return fallback;
  const std::int64_t ticks = std::int64_t(std::uint64_t(raw) & kTicksMask);
  if (ticks > DateTime::MaxTicks) return fallback;
  return DateTime::FromTicks(ticks);
}

// Runs before Init, which reports the values left here. The time is read once so that the date
// key, both gaps and the stored texts agree with each other.
void FirebaseAnalyticsManager::CountPlay() {
  const DateTime now = Now();
  // The default of -1 can't equal a real date key such as 20240305, so the very first start counts
  // as a new day.
  IntProfileData saveToday{kSaveTodayKey, -1};
  // The whole date is compared: the same day of the year a year later is a new day.
  if (saveToday.Data() != DateKey(now)) {
    // Storing the key first thing makes later starts on the same date skip this block, so vipDays
    // and playDayTotal grow by at most one per date.
    saveToday.setValue(DateKey(now));
    if (CurrentUser* user = CurrentUser::main(); user && user->vipTimeSchedule && user->vipTimeSchedule->IsAvailable())
      PlayerPrefs::SetInt("vipDays", PlayerPrefs::GetInt("vipDays", 0) + 1);
    PlayerPrefs::SetInt("playDayTotal", PlayerPrefs::GetInt("playDayTotal", 0) + 1);
    // With no stored day the fallback is now itself, so the gap comes out as 0.
    const DateTime last = ReadDateTime(PlayerPrefs::GetString("lastPlayDay"), now);
    // Whole 24-hour spans, not calendar days: from 23:00 to 01:00 the next night is a new day by
    // its key, yet the gap is 0. From Monday 10:00 to Thursday 09:00 it is 2.
    lastNotPlayDayTotal = int((now - last).ticks / TimeSpan::TicksPerDay);
    PlayerPrefs::SetString("lastPlayDay", StoreDateTime(now));
    isNewDay = true;
  }
  // Set on every counted start, new day or not, because OnApplicationQuit subtracts it from the
  // end time.
  startTime = now;
  // The old value must be read before it is overwritten below. The gap runs from the previous
  // counted start to this one, in whole seconds.
  const DateTime previous = ReadDateTime(PlayerPrefs::GetString("lastPlayTime"), now);
  lastNotPlayTimeTotal = int((now - previous).ticks / TimeSpan::TicksPerSecond);
  PlayerPrefs::SetString("lastPlayTime", StoreDateTime(now));
  // One save after both parts covers the day counters as well as the start time.
  PlayerPrefs::Save();
}

// Both waits yield once per frame, so the game keeps running. The handlers are added before the
// dependency check is awaited, so they are in place when the event is raised. If Init is called
// directly during the first wait, the routine ends there with ready and failed both still false,
// and it raises no event.
engine::Routine FirebaseAnalyticsManager::IEStart() {
  // 1. The profile store, for a bounded time.
  const double until = engine::Time::unscaledTime + kProfileWait;
  while (!IsInit && !ProfileManager::IsOpen() && engine::Time::unscaledTime < until) co_await engine::NextFrame();
  // Started already by a direct Init (a test's): there is nothing left to bring up.
  if (IsInit) co_return;
  // 2, 3.
  if (ProfileManager::IsOpen()) {
    // Must come before the event is raised, since Init reads isNewDay and the gap figures.
    CountPlay();
  } else {
    // The session start is still noted, so the quit handler can add this session's seconds.
    // isNewDay stays false, so Init leaves out the play-day properties.
    startTime = Now();
    engine::Log::Warn("the profile store did not open within {} s: the services start without the play-day counts",
                      kProfileWait);
  }
  // 4. The handlers, each manager found now.
  OnFirebaseReady.Add(this, [this] { Init(); });
  // A manager that is missing at this moment gets no handler, and the routine does not look for it
  // again.
  if (FirebaseMessagingManager* messaging = FirebaseMessagingManager::Instance())
    OnFirebaseReady.Add(messaging, [messaging] { messaging->Init(); });
  if (FirebaseRemoteManager* remote = FirebaseRemoteManager::Instance())
    OnFirebaseReady.Add(remote, [remote] { remote->Init(); });
  // The pointer is copied into the handler, so replacing databaseManager afterwards has no effect
  // on this start. The installed object must still be alive when the event is raised.
  if (FirebaseStartable* database = databaseManager) OnFirebaseReady.Add([database] { database->Init(); });
  if (FirebaseStartable* gifts = giftCodeManager) OnFirebaseReady.Add([gifts] { gifts->Init(); });
  // 5, 6.
  auto check = engine::services::ServicePlatform::Get().CheckAndFixDependenciesAsync();
  while (!check->IsDone()) co_await engine::NextFrame();
  // 7.
  if (check->IsCompleted() && check->result == engine::services::DependencyStatus::Available) {
    // Set before the handlers run, so code they call already sees the services as ready.
    ready = true;
    OnFirebaseReady.Invoke();
  } else {
    // Reached both when the check itself failed and when it completed with a status other than
    // available.
    failed = true;
    engine::Log::Error("Could not resolve all Firebase dependencies: {}", engine::services::ToString(check->result));
  }
}

// A second call returns at once. IsInit has to be set before the properties are sent, because
// OnSetProperty drops everything while it is false.
void FirebaseAnalyticsManager::Init() {
  if (IsInit || silent_) return;
  IsInit = true;
  try {
    Analytics::Get().Initialize();
  } catch (const std::exception& e) {
    // A client that fails to start does not end Init: the properties below are still attempted,
    // each guarded by its own catch.
    engine::Log::Warn("analytics collection did not start: {}", e.what());
  }
  // The day figures change only on the first counted start of a date, so later starts that day
  // don't send them again.
  if (isNewDay) {
    Props_vipDays(PlayerPrefs::GetInt("vipDays", 0));
    Props_playDayTotal(PlayerPrefs::GetInt("playDayTotal", 0));
    Props_lastNotPlayDayTotal(lastNotPlayDayTotal);
  }
  Props_lastNotPlayTimeTotal(lastNotPlayTimeTotal);
  // Sends the method kept by SetSignUpMethod, including one set before Init ran, or "None" if no
  // login has set it yet.
  OnSetProperty(kSignUpMethodProperty, signUpMethod_);
  engine::Log::Info("---------------- Firebase Analytics Init success ---------------");
}

// Only the registered component counts, so a duplicate can't add the same session twice.
void FirebaseAnalyticsManager::OnApplicationQuit() {
  if (current_.get() != this) return;
  endTime = Now();
  const int played = int((endTime - startTime).ticks / TimeSpan::TicksPerSecond);
  // A clock moved back gives a negative played time, which counts as 0: a total of 500 with -30
  // played stays 500, with 30 it becomes 530.
  const int total = PlayerPrefs::GetInt("playTimeTotal", 0) + (played > 0 ? played : 0);
  PlayerPrefs::SetInt("playTimeTotal", total);
  Props_playTimeTotal(total);
}

// The value is kept as well as sent, because before Init the send is dropped and Init has to
// repeat it.
void FirebaseAnalyticsManager::SetSignUpMethod(const std::string& loginType) {
  signUpMethod_ = loginType;
  OnSetProperty(kSignUpMethodProperty, loginType);
}

// ---- sending ----

void FirebaseAnalyticsManager::Send(const std::string& name, const AnalyticsParams& parameters) {
  if (!IsInit) return;
  try {
    Analytics::Get().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    engine::Log::Warn("the analytics event {} was not sent: {}", name, e.what());
  }
}

void FirebaseAnalyticsManager::OnSetProperty(const std::string& key, const std::string& value) {
  if (!IsInit) return;
  try {
    Analytics::Get().SetUserProperty(key, value);
  } catch (const std::exception& e) {
    engine::Log::Warn("the analytics property {} was not set: {}", key, e.what());
  }
}

void FirebaseAnalyticsManager::LogEvent(const std::string& name) { Send(name, {}); }
void FirebaseAnalyticsManager::LogEvent(const std::string& name, const AnalyticsParams& parameters) {
  Send(name, parameters);
}
// Parameters travel as text, so whole numbers are written in decimal here and in the 64-bit
// overload.
void FirebaseAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, int value) {
  Send(name, {{parameterName, std::to_string(value)}});
}
void FirebaseAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) {
  Send(name, {{parameterName, std::to_string(value)}});
}
void FirebaseAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  // fmt writes the shortest text that reads back as the same value: 2.5 becomes "2.5", where
  // std::to_string would give "2.500000".
  Send(name, {{parameterName, fmt::format("{}", value)}});
}
void FirebaseAnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                        const std::string& value) {
  Send(name, {{parameterName, value}});
}

// ---- the catalogue ----

void FirebaseAnalyticsManager::buttonPress(const std::string& prvLocation, const std::string& location,
                                           const std::string& btnID, const std::string& gameMode,
                                           const std::string& level) {
  // The quoted names are the keys the event is reported under. Arguments can be renamed freely,
  // but changing a string here or in the methods below changes the reported data.
  Send("buttonPress", {{"prvLocation", prvLocation},
                       {"location", location},
                       {"btnID", btnID},
                       {"gameMode", gameMode},
                       {"level", level}});
}

void FirebaseAnalyticsManager::menuShowUp(const std::string& prvLocation, const std::string& location) {
  Send("menuShowUp", {{"prvLocation", prvLocation}, {"location", location}});
}

void FirebaseAnalyticsManager::btnShowUp(const std::string& prvLocation, const std::string& location,
                                         const std::string& btnStatus, const std::string& btnID) {
  Send("btnShowUp", {{"prvLocation", prvLocation}, {"location", location}, {"btnStatus", btnStatus}, {"btnID", btnID}});
}

void FirebaseAnalyticsManager::videoAds(const std::string& adsType, const std::string& location,
                                        const std::string& adsStatus, const std::string& gameMode,
                                        const std::string& level) {
  Send("videoAds", {{"adsType", adsType},
                    {"location", location},
                    {"adsStatus", adsStatus},
                    {"gameMode", gameMode},
                    {"level", level}});
}

void FirebaseAnalyticsManager::dailyQuestAdd(const std::string& questGroupID, const std::string& questID) {
  Send("dailyQuestAdd", {{"questGroupID", questGroupID}, {"questID", questID}});
}

void FirebaseAnalyticsManager::dailyQuestCompleted(const std::string& questGroupID, const std::string& questID,
                                                   const std::string& completeMethod) {
  Send("dailyQuestCompleted",
       {{"questGroupID", questGroupID}, {"questID", questID}, {"completeMethod", completeMethod}});
}

void FirebaseAnalyticsManager::unlock_achievement(const std::string& achievement_id,
                                                  const std::string& achievementLevel) {
  Send("unlock_achievement", {{"achievement_id", achievement_id}, {"achievementLevel", achievementLevel}});
}

void FirebaseAnalyticsManager::achievementClaimed(const std::string& achievement_id,
                                                  const std::string& achievementLevel) {
  Send("achievementClaimed", {{"achievement_id", achievement_id}, {"achievementLevel", achievementLevel}});
}

void FirebaseAnalyticsManager::present_offer(const std::string& item_id, const std::string& item_name,
                                             const std::string& item_category) {
  Send("iapReceive", {{"item_id", item_id}, {"item_name", item_name}, {"item_category", item_category}});
}

void FirebaseAnalyticsManager::iapPurchased(const std::string& item_id, const std::string& item_name,
                                            const std::string& item_category) {
  Send("iapPurchased", {{"item_id", item_id}, {"item_name", item_name}, {"item_category", item_category}});
}

// The sign of value picks the event and is kept in the text: 50 is sent as earned "50", -30 as
// spent "-30", and 0 counts as spent. The action argument is not reported.
void FirebaseAnalyticsManager::moneyChange(const std::string& /*action*/, const std::string& currency, int value,
                                           const std::string& location, ItemID buyItem, const std::string& gameMode,
                                           const std::string& level) {
  AnalyticsParams params{{"virtual_currency_name", currency},
                         {"value", std::to_string(value)},
                         {"location", location},
                         {"gameMode", gameMode},
                         {"level", level}};
  if (value >= 1) {
    Send("earn_virtual_currency", params);
    return;
  }
  // Added only on the spending path, so an earning never names buyItem.
  params.insert(params.begin(), {"item_name", ToString(buyItem)});
  Send("spend_virtual_currency", params);
}

// Gains and losses share one event name here. The value arrives as text and is passed on
// unexamined, so the caller's action has to tell the two apart.
void FirebaseAnalyticsManager::itemsChange(const std::string& action, const std::string& itemsType,
                                           const std::string& itemsID, const std::string& value,
                                           const std::string& location, const std::string& gameMode,
                                           const std::string& level) {
  Send("itemsChange", {{"action", action},
                       {"itemsType", itemsType},
                       {"itemsID", itemsID},
                       {"value", value},
                       {"location", location},
                       {"gameMode", gameMode},
                       {"level", level}});
}

void FirebaseAnalyticsManager::login(const std::string& SNSid, const std::string& method) {
  Send("login", {{"SNSid", SNSid}, {"method", method}});
}

// The booster count and the two play times are converted here; the other figures arrive as text
// already formatted by the caller.
void FirebaseAnalyticsManager::storyMode(const std::string& level, const std::string& usedMoveVrome,
                                         const std::string& usedMoveTazlet, const std::string& score,
                                         const std::string& status, const std::string& firstWinCount,
                                         int winstreakBoosters, int vromePlayTime, int tazletPlayTime) {
  Send("storyMode", {{"level", level},
                     {"usedMoveVrome", usedMoveVrome},
                     {"usedMoveTazlet", usedMoveTazlet},
                     {"score", score},
                     {"status", status},
                     {"firstWinCount", firstWinCount},
                     {"winstreakBoosters", std::to_string(winstreakBoosters)},
                     {"vromePlayTime", std::to_string(vromePlayTime)},
                     {"tazletPlayTime", std::to_string(tazletPlayTime)}});
}

// Takes 64-bit play times, unlike storyMode, and carries neither a score nor a booster count.
void FirebaseAnalyticsManager::eventMode(const std::string& eventType, const std::string& level,
                                         const std::string& usedMoveVrome, const std::string& usedMoveTazlet,
                                         const std::string& status, const std::string& firstWinCount,
                                         std::int64_t vromePlayTime, std::int64_t tazletPlayTime) {
  Send("eventMode", {{"eventType", eventType},
                     {"level", level},
                     {"usedMoveVrome", usedMoveVrome},
                     {"usedMoveTazlet", usedMoveTazlet},
                     {"status", status},
                     {"firstWinCount", firstWinCount},
                     {"vromePlayTime", std::to_string(vromePlayTime)},
                     {"tazletPlayTime", std::to_string(tazletPlayTime)}});
}

void FirebaseAnalyticsManager::level_up(const std::string& level) { Send("level_up", {{"level", level}}); }

// Without an id the event goes out with no parameters. An id that is present but empty is still
// sent, as an empty value.
void FirebaseAnalyticsManager::tutorial_begin(const std::optional<std::string>& tutorial_id) {
  Send("tutorial_begin", tutorial_id ? AnalyticsParams{{"tutorial_id", *tutorial_id}} : AnalyticsParams{});
}

void FirebaseAnalyticsManager::tutorial_complete(const std::optional<std::string>& tutorial_id) {
  Send("tutorial_complete", tutorial_id ? AnalyticsParams{{"tutorial_id", *tutorial_id}} : AnalyticsParams{});
}

void FirebaseAnalyticsManager::eventShowOff(const std::string& eventType, const std::string& eventDuration,
                                            const std::string& totalLevel) {
  Send("eventShowOff", {{"eventType", eventType}, {"eventDuration", eventDuration}, {"totalLevel", totalLevel}});
}
