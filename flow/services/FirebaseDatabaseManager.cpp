#include "flow/services/FirebaseDatabaseManager.h"

#include <charconv>
#include <sstream>

#include "engine/Log.h"
#include "online/services/database/FirebaseDataUtils.h"

namespace {

bool ParseVersion(const std::string& text, std::vector<long>& out) {
  out.clear();
  if (text.empty()) return false;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, '.');) {
    long v = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || ec != std::errc() || p != part.data() + part.size() || v < 0) return false;
    out.push_back(v);
  }
  return !out.empty();
}

}  // namespace

FirebaseDatabaseManager& FirebaseDatabaseManager::Instance() {
  static FirebaseDatabaseManager manager;
  return manager;
}

bool FirebaseDatabaseManager::IsHigherVersion(const std::string& remote, const std::string& local) {
  std::vector<long> r, l;
  if (!ParseVersion(remote, r) || !ParseVersion(local, l)) return false;
  for (size_t i = 0; i < std::max(r.size(), l.size()); ++i) {
    const long a = i < r.size() ? r[i] : 0, b = i < l.size() ? l[i] : 0;
    if (a != b) return a > b;
  }
  return false;
}

void FirebaseDatabaseManager::TakeVersionAnswer(const nlohmann::ordered_json& value, const std::string& appVersion) {
  if (!value.is_object()) return;
  auto current = value.find("VersionCurrent");
  if (current == value.end() || !current->is_string()) {
    engine::Log::Warn("the version record has no VersionCurrent text; it was ignored");
    return;
  }
  VersionRecord record;
  record.VersionCurrent = current->get<std::string>();
  if (auto notes = value.find("ReleaseNotes"); notes != value.end() && notes->is_array())
    for (const auto& n : *notes)
      if (n.is_string()) record.ReleaseNotes.push_back(n.get<std::string>());
  if (!IsHigherVersion(record.VersionCurrent, appVersion)) return;
  version = std::move(record);
  isRequireUpdateGame = true;
}

void FirebaseDatabaseManager::Init() {
  if (OpenConnection()) engine::Log::Info("---------------- Firebase Database Init success ---------------");
}

void FirebaseDatabaseManager::GetVersionUpdate(engine::Component* host, const std::string& appVersion) {
  if (!IsInit || !host) return;
  OnStopGetVersionUpdate();
  host_ = host;
  request_ = host->StartCoroutine(
      FirebaseDataUtils::Read(m_databaseReference, kVersionPath,
                              [this, appVersion](bool ok, const nlohmann::ordered_json& value) {
                                if (ok) TakeVersionAnswer(value, appVersion);
                              }),
      "VersionUpdate");
}

void FirebaseDatabaseManager::OnStopGetVersionUpdate() {
  if (engine::Component* host = host_.get(); host && request_.IsRunning()) host->StopCoroutine(request_);
  request_ = {};
  host_.reset();
}
