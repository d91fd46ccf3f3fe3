/*
 * Turns the client's text values into typed ones and holds the client in use. Each getter asks
 * Value for the text and gives the caller's default when there is none or it does not convert.
 */
#include "engine/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/services/LocalRemoteConfig.h"

namespace engine::services {
namespace {

std::unique_ptr<RemoteConfig>& Current() {
  static std::unique_ptr<RemoteConfig> service;
  return service;
}

// from_chars takes no leading space or plus sign, and the end check refuses leftovers: "12" reads
// as 12, while "12ms", an empty text or a number out of T's range gives nothing.
template <class T>
std::optional<T> Parse(const std::string& text) {
  T v{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

}  // namespace

std::int64_t RemoteConfig::GetLong(const std::string& key, std::int64_t defaultValue) const {
  const auto v = Value(key);
  return v ? Parse<std::int64_t>(*v).value_or(defaultValue) : defaultValue;
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
  const auto v = Value(key);
  return v ? Parse<double>(*v).value_or(defaultValue) : defaultValue;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
  // An empty text is still a value and is returned as it is.
  return Value(key).value_or(defaultValue);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
  const auto v = Value(key);
  if (!v) return defaultValue;
  std::string t = *v;
  // tolower is undefined for negative values, hence the unsigned char parameter.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
    if (t == yes) return true;
  for (const char* no : {"0", "false", "f", "no", "n", "off"})
    if (t == no) return false;
  return defaultValue;
}

RemoteConfig& RemoteConfig::Get() {
  if (!Current()) Current() = std::make_unique<LocalRemoteConfig>();
  return *Current();
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) { Current() = std::move(service); }

}  // namespace engine::services
