#pragma once
// The social network client: initialisation, the login dialog with read permissions, the current
// access token (which the game backend verifies), graph requests by GET, app requests (an
// invitation to friends) and logout. A login is kept across runs (a saved login) until logout.
// Every reply arrives later, through the service pump on the main thread. The client in use is
// the local stand-in unless one is installed.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::services {

class FaultTable;

// A reply of the network: an error text (empty when none), a cancel flag, and its data.
struct SocialReply {
  std::string error;
  bool cancelled = false;
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  // The raw text of the reply (app requests: {"request", "to", "callback_id"}).
  std::string raw;
  // What kind of reply it is, for logs ("LoginResult", "GraphResult", "AppRequestResult").
  std::string kind;
};

class SocialNetwork {
 public:
  using Callback = std::function<void(const SocialReply&)>;
  virtual ~SocialNetwork() = default;

  virtual void Init(std::function<void()> done) = 0;
  virtual bool IsInitialized() const = 0;
  // A user is logged in, also by a login saved by an earlier run.
  virtual bool IsLoggedIn() const = 0;
  virtual void ActivateApp() = 0;
  // The login dialog; a valid reply's data holds "user_id".
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) = 0;
  virtual void LogOut() = 0;
  // The current access token's text; empty when nobody is logged in.
  virtual std::string AccessToken() const = 0;
  // "/me" answers {id, name}; "me?fields=id,name,picture.height(256)" adds
  // {picture: {data: {url}}}; "/ID" answers that user's {id, name}; "/ID/picture?..." answers
  // {data: {url}}.
  virtual void GraphGet(const std::string& query, Callback done) = 0;
  // An invitation to friends; a valid reply's raw text is {"request", "to", "callback_id"}.
  virtual void AppRequest(const std::string& message, const std::string& title, const std::string& data,
                          Callback done) = 0;
  // The local stand-in's table of outcomes per call; none for a real client.
  virtual FaultTable* faults() { return nullptr; }

  static SocialNetwork& Get();
  static void Install(std::unique_ptr<SocialNetwork> service);
};

}  // namespace engine::services
