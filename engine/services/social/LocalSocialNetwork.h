#pragma once
// The social network's device side of its local stand-in. The network itself (users, friendships,
// the tokens it issued) is `server::SocialGraph` on "social.db" (BackendFiles), which the local
// backend reads too, so the tokens this client hands out are the ones the backend verifies. When
// the game talks to a backend server ("backend_url", $MORVI_BACKEND_URL), the network is the one
// that server keeps (`server::RemoteSocial` over "/v1/social"); its calls wait for the answer.
//
// The device's user is the one `SetUser` names (made on the network when missing), else one
// named after the device id. The login dialog ends as `SetNextLogin` says (ok at start; a
// script's `social login ok|cancel|error`): ok logs the user in with a new token and saves the
// login in the data folder ("social_login.json", readable by the user only), where the next run
// finds it; logout revokes the token and forgets the saved login. Replies never carry the token.
//
// Its fault table (calls "Init", "LogIn", "Graph", "AppRequest"): fail answers with an error,
// cancel as cancelled, throttle with the error "throttled", delay N later, never not at all.
// With the network off every call but Init answers with the error "not connected".
#include <memory>
#include <optional>
#include <string>

#include "engine/services/pump/FaultTable.h"
#include "engine/services/social/SocialNetwork.h"

namespace server {
class SocialService;
}

namespace engine::services {

class LocalSocialNetwork : public SocialNetwork {
 public:
  enum class LoginOutcome { Ok, Cancel, Error };

  LocalSocialNetwork();
  ~LocalSocialNetwork() override;
  LocalSocialNetwork(const LocalSocialNetwork&) = delete;
  LocalSocialNetwork& operator=(const LocalSocialNetwork&) = delete;

  void Init(std::function<void()> done) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override;
  void ActivateApp() override { ++activations; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback done) override;
  void LogOut() override;
  std::string AccessToken() const override;
  void GraphGet(const std::string& query, Callback done) override;
  void AppRequest(const std::string& message, const std::string& title, const std::string& data,
                  Callback done) override;
  FaultTable* faults() override { return &faults_; }

  // ---- the stand-in's own hand (tests, scripts) ----
  static std::optional<LoginOutcome> OutcomeNamed(const std::string& word);
  void SetNextLogin(LoginOutcome outcome) { nextLogin_ = outcome; }
  // The device's user on the network (made or renamed there); false for an id that is not a
  // safe id or a network that does not open.
  bool SetUser(const std::string& id, const std::string& name);
  // Makes the device's user and `id` (made when missing) friends.
  bool AddFriend(const std::string& id, const std::string& name);
  std::string UserId() const;
  // The files (BackendFiles' "social.db" and the data folder's "social_login.json" unless set).
  void SetFiles(const std::string& networkFile, const std::string& savedLoginFile);
  int logins = 0, activations = 0;  // dialogs shown, app activations sent

 private:
  server::SocialService* Graph() const;
  std::string SavedLoginFile() const;
  void LoadSavedLogin() const;
  void Reply(const std::string& call, const std::string& kind, std::function<void(SocialReply&)> fill, Callback done,
             bool needsNetwork = true);

  std::string networkFile_, savedFile_, userId_, userName_;
  mutable std::unique_ptr<server::SocialService> graph_;
  mutable bool graphFailed_ = false;
  // The saved login: user and token, read from the file on first use.
  mutable bool savedRead_ = false;
  mutable std::string loggedUser_, token_;
  bool initialized_ = false;
  LoginOutcome nextLogin_ = LoginOutcome::Ok;
  FaultTable faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services
