#include "engine/services/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/Device.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::services {
namespace {

template <class T>
std::optional<T> Parse(const std::string& text) {
  T v{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

}  // namespace

bool LocalRemoteConfig::FetchAndActivate() {
  if (failing_) {
    Log::Debug("remote config: fetch failed");
    return false;
  }
  ReadOverrideFile();
  ready_ = true;
  return true;
}

void LocalRemoteConfig::ReadOverrideFile() {
  const std::string file = overrideFile_.empty()
                               ? (std::filesystem::path(Device::DataFolder()) / "remote_config.json").string()
                               : overrideFile_;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  auto text = ReadFile(file);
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
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) values_[key] = value.get<std::string>();
    else if (value.is_boolean()) values_[key] = value.get<bool>() ? "true" : "false";
    else if (!value.is_null()) values_[key] = value.dump();
  }
}

const std::string* LocalRemoteConfig::Find(const std::string& key) const {
  if (!ready_) return nullptr;
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int64_t LocalRemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) const {
  const std::string* v = Find(key);
  if (!v) return defaultValue;
  return Parse<std::int64_t>(*v).value_or(defaultValue);
}

double LocalRemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
  const std::string* v = Find(key);
  if (!v) return defaultValue;
  return Parse<double>(*v).value_or(defaultValue);
}

std::string LocalRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* v = Find(key);
  return v ? *v : defaultValue;
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
  const std::string* v = Find(key);
  if (!v) return defaultValue;
  std::string t = *v;
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
    if (t == yes) return true;
  for (const char* no : {"0", "false", "f", "no", "n", "off"})
    if (t == no) return false;
  return defaultValue;
}

void LocalRemoteConfig::Reset() {
  values_.clear();
  overrideFile_.clear();
  ready_ = false;
  failing_ = false;
}

}  // namespace engine::services
