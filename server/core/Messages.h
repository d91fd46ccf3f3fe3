#pragma once
// What passes between a game client and the backend: a request names its operation, carries the
// caller's session token (empty before a login) and its arguments as a JSON object; an answer is
// either a value or an error code with a short reason. Both are plain data, so that the embedded
// backend and a network transport hand the same shapes to the same handler.
#include <nlohmann/json.hpp>
#include <string>

namespace server {

using Json = nlohmann::ordered_json;

struct Request {
  std::string op;
  std::string session;  // the session token of the caller's login; empty for the logins
  Json args = Json::object();

  Json ToJson() const;
  // Anything that is not an object with a text "op" gives an empty op (refused by the backend).
  static Request FromJson(const Json& j);
};

// Error codes of a refused or failed request.
namespace errors {
inline constexpr const char* kNotLoggedIn = "NotLoggedIn";            // no session, or an unknown one
inline constexpr const char* kInvalidArguments = "InvalidArguments";  // missing or malformed arguments
inline constexpr const char* kNotAllowed = "NotAllowed";              // the caller may not do this
inline constexpr const char* kNotFound = "NotFound";                  // no such player, group or key
inline constexpr const char* kLoginFailed = "LoginFailed";            // bad secret or bad social token
inline constexpr const char* kLimitReached = "LimitReached";          // the day's life sends are used up
inline constexpr const char* kAlreadySent = "AlreadySent";            // a life to this friend today
inline constexpr const char* kUnknownOperation = "UnknownOperation";
inline constexpr const char* kStorageFailed = "StorageFailed";      // the storage refused the work
inline constexpr const char* kExpired = "Expired";                  // a gift code past its last day
inline constexpr const char* kAlreadyRedeemed = "AlreadyRedeemed";  // a shared gift code this player redeemed
inline constexpr const char* kAlreadyExists = "AlreadyExists";      // a gift code published before
}  // namespace errors

struct Answer {
  bool ok = false;
  std::string error;   // one of `errors`, empty when ok
  std::string reason;  // a short text for logs; never holds secrets or tokens
  Json value = Json::object();

  static Answer Ok(Json value = Json::object());
  static Answer Fail(std::string error, std::string reason = "");

  Json ToJson() const;
  static Answer FromJson(const Json& j);
};

}  // namespace server
