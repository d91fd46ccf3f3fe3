/*
 * Parses the reply without exceptions: malformed text yields a discarded value, which is not an
 * object and so gives nothing, like an array or number.
 */
#include "online/services/backend/UserInviteData.h"

#include <nlohmann/json.hpp>

std::optional<UserInviteData> UserInviteData::FromJson(const std::string& raw) {
  const auto j = nlohmann::ordered_json::parse(raw, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  return UserInviteData{text("to"), text("request"), text("callback_id")};
}
