#pragma once
// What the backend asks of the social network: who an access token belongs to, and who that
// user's friends are. The social network's side of the stand-in implements it (server/social).
#include <optional>
#include <string>
#include <vector>

namespace server {

class SocialDirectory {
 public:
  struct User {
    std::string id;
    std::string name;
    std::string pictureUrl;
  };
  virtual ~SocialDirectory() = default;
  // The user of a token the network issued and has not revoked; nothing for any other text.
  virtual std::optional<User> VerifyToken(const std::string& accessToken) = 0;
  virtual std::vector<std::string> FriendIds(const std::string& userId) = 0;
};

}  // namespace server
