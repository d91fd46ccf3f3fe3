#pragma once
// The social network's reply to an invitation to friends (an app request): the recipients' ids
// separated by commas, the request id and the callback id.
#include <optional>
#include <string>

struct UserInviteData {
  std::string to;
  std::string request;
  std::string callback_id;

  // Nothing when the text is not a JSON object; missing or non-text members read as empty.
  static std::optional<UserInviteData> FromJson(const std::string& raw);
};
