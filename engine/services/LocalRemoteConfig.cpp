/*
 * Moves configuration values through three maps: server_ holds what the server would send, a
 * successful fetch copies it to fetched_, and Activate copies that to active_. Value looks in
 * active_ and then in defaults_, so fetched values stay unseen until they are activated. Each
 * fetch is answered through the service pump, with the fault table choosing the outcome.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <chrono>
#include <filesystem>

#include "engine/Device.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"

namespace engine::services {
namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void LocalRemoteConfig::SetFailing(bool failing) {
  // Drops every fault set before, those for single calls too, so that only the "*" entry is left.
  faults_.Clear();
  if (failing) faults_.Set("*", {FaultOutcome::Fail, 0});
}

// The cache expiry is ignored, so a recent fetch never stands in for a new one. Failed and
// cancelled fetches leave the values fetched or activated earlier as they were.
std::shared_ptr<ServiceTask<>> LocalRemoteConfig::FetchAsync(int /*cacheExpirySeconds*/) {
  ++fetchCount;
  auto task = std::make_shared<ServiceTask<>>();
  ServicePump::Answer(faults_.ForNetworkCall("Fetch"), [this, alive = alive_, task](FaultOutcome outcome) {
    if (!*alive) return;
    switch (outcome) {
      case FaultOutcome::Ok:
        // Has to come before the copy, so that the file's current values are part of this fetch.
        ReadOverrideFile();
        fetched_ = server_;
        hasFetched_ = true;
        info_ = {FetchStatus::Success, FetchFailureReason::None, NowMs(), 0};
        task->state = TaskState::Completed;
        break;
      case FaultOutcome::Throttle:
        info_.status = FetchStatus::Failure;
        info_.reason = FetchFailureReason::Throttled;
        // 3600 * 1000 ms is one hour from now. It is only reported through Info; FetchAsync does
        // not consult it.
        info_.throttledEndMs = NowMs() + 3600 * 1000;
        task->state = TaskState::Failed;
        task->error = "throttled";
        break;
      case FaultOutcome::Cancel:
        task->state = TaskState::Cancelled;
        task->error = "cancelled";
        break;
      default:
        info_.status = FetchStatus::Failure;
        info_.reason = FetchFailureReason::Error;
        task->state = TaskState::Failed;
        task->error = Network::IsOnline() ? "the fetch failed" : "not connected";
        break;
    }
  });
  return task;
}

// Leaves fetchCount and the override file's path as they are, so the next successful fetch reads
// that file again.
void LocalRemoteConfig::Reset() {
  defaults_.clear();
  server_.clear();
  fetched_.clear();
  active_.clear();
  hasFetched_ = false;
  info_ = {};
  faults_.Clear();
}

// Each successful fetch can be activated once: a second call returns false until another fetch
// succeeds. The copy replaces the active map whole, so keys absent from the fetch fall back to
// their defaults.
bool LocalRemoteConfig::Activate() {
  if (!hasFetched_) return false;
  active_ = fetched_;
  hasFetched_ = false;
  return true;
}

std::optional<std::string> LocalRemoteConfig::Value(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

void LocalRemoteConfig::ReadOverrideFile() {
  const std::string file = overrideFile_.empty()
                               ? (std::filesystem::path(Device::DataFolder()) / "remote_config.json").string()
                               : overrideFile_;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  auto text = ReadFile(file);
  // Stays null when the file cannot be read, which the object check below then reports.
  Json doc;
  try {
    if (text) doc = ParseJson(*text, file);
  } catch (const JsonError& e) {
    Log::Warn("remote config: {}; it was ignored", e.what());
    return;
  }
  if (!doc.is_object()) {
    Log::Warn("remote config: {} is not a JSON object; it was ignored", file);
    return;
  }
  // Keys are laid over server_, so one later taken out of the file keeps its last value, and null
  // leaves a key untouched. Values become text: true gives "true", 1.5 gives "1.5" and [1,2] gives
  // "[1,2]".
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) server_[key] = value.get<std::string>();
    else if (value.is_boolean()) server_[key] = value.get<bool>() ? "true" : "false";
    else if (!value.is_null()) server_[key] = value.dump();
  }
}

}  // namespace engine::services
