/*
 * Keeps the pending notifications in memory and mirrors them to a JSON file. Schedule, Cancel and
 * CancelAll do nothing until Initialize has run; they then bring the list in through Load, change
 * it and write the whole of it back through Store. Load reads the file once per path, and SetFile
 * makes it read again. Pending needs no Initialize, as it only reads.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::services {
namespace {

using Json = nlohmann::json;

Json ToJson(const PendingNotification& p) {
  Json j = {{"id", p.id},         {"title", p.title},         {"body", p.body},
            {"delivery", p.deliveryTicks}, {"reschedule", p.reschedule}, {"channel", p.channel},
            {"smallIcon", p.smallIcon},    {"largeIcon", p.largeIcon}};
  // The key is left out when there is no badge, and FromJson takes its absence as no badge number,
  // so 0 stays distinct from none.
  if (p.badgeNumber) j["badge"] = *p.badgeNumber;
  return j;
}

// Only "id" and "delivery" are required: at() throws without them, which makes Load give up the
// whole list. The other fields fall back to empty or false.
PendingNotification FromJson(const Json& j) {
  PendingNotification p;
  p.id = j.at("id").get<int>();
  p.title = j.value("title", "");
  p.body = j.value("body", "");
  p.deliveryTicks = j.at("delivery").get<std::int64_t>();
  p.reschedule = j.value("reschedule", false);
  p.channel = j.value("channel", "");
  p.smallIcon = j.value("smallIcon", "");
  p.largeIcon = j.value("largeIcon", "");
  if (j.contains("badge")) p.badgeNumber = j.at("badge").get<int>();
  return p;
}

}  // namespace

void LocalNotifications::SetFile(const std::string& path) {
  file_ = path;
  loaded_ = false;
  pending_.clear();
}

std::string LocalNotifications::File() const {
  return file_.empty() ? (std::filesystem::path(Device::DataFolder()) / "notifications.json").string() : file_;
}

void LocalNotifications::Load() const {
  if (loaded_) return;
  // Set before the read, so a file that is absent or does not parse is not tried again on each
  // call.
  loaded_ = true;
  pending_.clear();
  const std::string file = File();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  try {
    const auto text = ReadFile(file);
    const Json doc = Json::parse(text.value_or("{}"));
    for (const auto& p : doc.value("pending", Json::array())) pending_.push_back(FromJson(p));
  } catch (const std::exception& e) {
    Log::Warn("notifications: {} does not read ({}); nothing is pending", file, e.what());
    pending_.clear();
  }
}

void LocalNotifications::Store() const {
  Json doc = {{"channels", Json::array()}, {"pending", Json::array()}};
  for (const auto& c : channels_)
    doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  for (const auto& p : pending_) doc["pending"].push_back(ToJson(p));
  const std::string file = File();
  const std::string temp = file + ".tmp";
  {
    // The inner block closes the stream before the rename, and a failed write returns early,
    // leaving the previous file in place.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2);
    if (!out.good()) {
      Log::Warn("notifications: {} was not written", file);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) Log::Warn("notifications: {} was not written: {}", file, ec.message());
}

void LocalNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
  // Must come before Store, which rewrites the whole file and would otherwise drop what an earlier
  // run left pending.
  Load();
  channels_ = channels;
  initialized_ = true;
  Store();
}

PendingNotification* LocalNotifications::Schedule(const PendingNotification& notification) {
  if (!initialized_) return nullptr;
  const FaultOutcome outcome = faults_.For("Schedule").outcome;
  if (outcome != FaultOutcome::Ok && outcome != FaultOutcome::Delay) {
    Log::Debug("notifications: {} refused", notification.id);
    return nullptr;
  }
  if (std::none_of(channels_.begin(), channels_.end(),
                   [&](const NotificationChannel& c) { return c.id == notification.channel; })) {
    Log::Warn("notifications: no channel {}; notification {} refused", notification.channel, notification.id);
    return nullptr;
  }
  Load();
  // An id is pending at most once: scheduling id 7 again removes the old entry and appends the new
  // one at the end.
  std::erase_if(pending_, [&](const PendingNotification& p) { return p.id == notification.id; });
  pending_.push_back(notification);
  Store();
  Log::Debug("notification {} pending at tick {}", notification.id, notification.deliveryTicks);
  // Points into pending_, so it holds only until the list next changes.
  return &pending_.back();
}

void LocalNotifications::Cancel(int id) {
  if (!initialized_) return;
  Load();
  // The file is rewritten only if an entry was removed.
  if (std::erase_if(pending_, [id](const PendingNotification& p) { return p.id == id; }) > 0) Store();
}

void LocalNotifications::CancelAll() {
  if (!initialized_) return;
  Load();
  pending_.clear();
  Store();
}

std::vector<PendingNotification> LocalNotifications::Pending() const {
  Load();
  return pending_;
}

}  // namespace engine::services
