/*
 * Hands built-in defaults to the remote-configuration client, fetches newer values and answers
 * typed reads. Init starts the fetch, WaitForFetch polls it each frame, and FetchComplete
 * activates a successful result and then marks the component initialised. The reads are static and
 * do not consult this component's IsInit: they depend on analytics being up and fall back to the
 * caller's default if the client throws. The yes/no settings at the end go through Get, which
 * finds the default in the key table.
 */
#include "online/services/remote/FirebaseRemoteManager.h"

#include "engine/Log.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/remote/RemoteKey.h"

using engine::services::FetchFailureReason;
using engine::services::FetchStatus;
using engine::services::RemoteConfig;

namespace {

bool ServicesUp() { return FirebaseAnalyticsManager::instance().IsInit; }

}  // namespace

FirebaseRemoteManager* FirebaseRemoteManager::Instance() {
  FirebaseRemoteManager* m = instance_.get();
  return m && !m->IsDestroyed() ? m : nullptr;
}

void FirebaseRemoteManager::OnConstructed() {
  // The first live component keeps the slot, and OnDestroy empties it only for that owner.
  if (!instance_.IsPresent()) instance_ = this;
}

void FirebaseRemoteManager::OnDestroy() {
  if (instance_.get() == this) instance_.reset();
}

void FirebaseRemoteManager::BuildDefaults() {
  // Start and Init both call this, in either order; the second call finds the map filled and
  // leaves it.
  if (!defaults.empty()) return;
  for (const RemoteSetting& s : kRemoteSettings)
    if (s.registered) defaults[s.key] = s.defaultValue;
}

void FirebaseRemoteManager::Init() {
  if (IsInit) return;
  BuildDefaults();
  std::map<std::string, std::string> text;
  // The client takes its defaults as text, so 6 is handed over as "6".
  for (const auto& [key, value] : defaults) text[key] = std::to_string(value);
  try {
    RemoteConfig::Get().SetDefaults(text);
    FetchDataAsync();
  } catch (const std::exception& e) {
    engine::Log::Warn("remote settings: {}; the defaults stay", e.what());
    // When starting the fetch throws, no FetchComplete will follow to set the flag, so it is set
    // here.
    IsInit = true;
  }
}

std::shared_ptr<engine::services::ServiceTask<>> FirebaseRemoteManager::FetchDataAsync() {
  auto task = RemoteConfig::Get().FetchAsync(0);
  StartCoroutine(WaitForFetch(task), "RemoteFetch");
  return task;
}

// The shared pointer keeps the task alive across frames even if the caller drops the one
// FetchDataAsync returned.
engine::Routine FirebaseRemoteManager::WaitForFetch(std::shared_ptr<engine::services::ServiceTask<>> task) {
  // Held in a local: the routine's own copy of the argument is what it reads.
  std::shared_ptr<engine::services::ServiceTask<>> fetch = task;
  while (!fetch->IsDone()) co_await engine::NextFrame();
  FetchComplete(*fetch);
}

// The task's own state is only logged; the client's status decides whether values are activated. A
// throw in here is caught, so the flag below is still set.
void FirebaseRemoteManager::FetchComplete(const engine::services::ServiceTask<>& task) {
  try {
    if (task.IsCanceled()) engine::Log::Info("Fetch canceled.");
    else if (task.IsFaulted()) engine::Log::Info("Fetch encountered an error.");
    else engine::Log::Info("Fetch completed successfully!");
    auto& client = RemoteConfig::Get();
    const auto info = client.Info();
    switch (info.status) {
      case FetchStatus::Success:
        // Only a successful fetch is activated; a failed or pending one leaves this step out.
        client.Activate();
        engine::Log::Info("Remote data loaded and ready (last fetch time {}).", info.fetchTimeMs);
        break;
      case FetchStatus::Failure:
        if (info.reason == FetchFailureReason::Throttled)
          engine::Log::Info("Fetch throttled until {}", info.throttledEndMs);
        else if (info.reason == FetchFailureReason::Error) engine::Log::Info("Fetch failed for unknown reason");
        break;
      case FetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    }
  } catch (const std::exception& e) {
    engine::Log::Warn("remote settings: {}", e.what());
  }
  IsInit = true;
  engine::Log::Info("---------------- Firebase Remote Init success ---------------");
}

// This and the three typed reads below share one pattern: the default when analytics is not up or
// the client throws, otherwise the client's answer.
std::int64_t FirebaseRemoteManager::GetLongValue(const std::string& key, std::int64_t defaultValue) {
  if (!ServicesUp()) return defaultValue;
  try {
    return RemoteConfig::Get().GetLong(key, defaultValue);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

double FirebaseRemoteManager::GetDoubleValue(const std::string& key, double defaultValue) {
  if (!ServicesUp()) return defaultValue;
  try {
    return RemoteConfig::Get().GetDouble(key, defaultValue);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

std::string FirebaseRemoteManager::GetStringValue(const std::string& key, const std::string& defaultValue) {
  if (!ServicesUp()) return defaultValue;
  try {
    return RemoteConfig::Get().GetString(key, defaultValue);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

bool FirebaseRemoteManager::GetBooleanValue(const std::string& key, bool defaultValue) {
  if (!ServicesUp()) return defaultValue;
  try {
    return RemoteConfig::Get().GetBool(key, defaultValue);
  } catch (const std::exception&) {
    return defaultValue;
  }
}

// The keys are compared by content, since comparing two char pointers would only compare
// addresses. A key outside the table is still read, with default 0. Rows not registered with the
// client are found too, so enable_zumbrel gets its table default here.
std::int64_t FirebaseRemoteManager::Get(const char* key) {
  for (const RemoteSetting& s : kRemoteSettings)
    if (std::string(s.key) == key) return GetLongValue(key, s.defaultValue);
  return GetLongValue(key, 0);
}

// Here 0 means yes, so the built-in default 0 gives true.
bool FirebaseRemoteManager::isUserNotSpend() { return Get(RemoteKey::UserNotSpend) == 0; }
bool FirebaseRemoteManager::isShowCollectStarChest() { return Get(RemoteKey::ShowCollectStarChest) == 1; }
// Also true on 0: the built-in default 1 gives false.
bool FirebaseRemoteManager::isEnableStartLevel() { return Get(RemoteKey::EnableStartMenu) == 0; }
// Follows use_new_game_design, not enable_zumbrel; the default 1 gives true.
bool FirebaseRemoteManager::isEnableZumbrel() { return Get(RemoteKey::UseNewGameDesign) == 1; }
bool FirebaseRemoteManager::isEnableCollectPuzzle() { return Get(RemoteKey::EnableCollectPuzzle) == 1; }
bool FirebaseRemoteManager::isStopEventLocal() { return Get(RemoteKey::StopEventLocal) == 1; }
