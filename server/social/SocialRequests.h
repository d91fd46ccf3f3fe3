#pragma once
// The social stand-in's calls as requests of the backend's own shape ("Social.PutUser",
// "Social.FindUser", "Social.MakeFriends", "Social.IssueToken", "Social.RevokeToken",
// "Social.VerifyToken", "Social.FriendIds"), so one transport carries both: `HandleSocial`
// answers them on a service (the server's side), `RemoteSocial` is a service that sends them
// (the device's and a second server's side).
#include <functional>
#include <memory>

#include "server/core/Messages.h"
#include "server/social/SocialService.h"

namespace server {

// Whether `op` is one of the social calls.
bool IsSocialOperation(const std::string& op);
Answer HandleSocial(SocialService& service, const Request& request);

class RemoteSocial : public SocialService {
 public:
  // `send` carries one request and gives its answer (a failed one when it did not get through).
  using Send = std::function<Answer(const Request&)>;
  explicit RemoteSocial(Send send) : send_(std::move(send)) {}

  // Calls that do not get through throw `StorageError`, as a file that does not open would.
  void PutUser(const std::string& id, const std::string& name) override;
  std::optional<User> FindUser(const std::string& id) override;
  bool MakeFriends(const std::string& a, const std::string& b) override;
  std::string IssueToken(const std::string& userId) override;
  void RevokeToken(const std::string& token) override;
  std::optional<User> VerifyToken(const std::string& accessToken) override;
  std::vector<std::string> FriendIds(const std::string& userId) override;

 private:
  Send send_;
  Answer Call(const std::string& op, Json args, bool notFoundIsAnswer = false);
};

}  // namespace server
