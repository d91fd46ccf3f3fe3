#pragma once
// The social network's own side of its local stand-in: its users, who is friends with whom, and
// the access tokens it issued, kept in one SQLite file that every run on the machine shares (the
// file next to the backend's). The backend asks it to verify tokens and list friends; the
// device's side of the stand-in asks it for logins and graph answers. Tokens are kept only as
// digests.
#include <optional>
#include <string>
#include <vector>

#include "server/core/Sqlite.h"
#include "server/social/SocialService.h"

namespace server {

class SocialGraph : public SocialService {
 public:
  explicit SocialGraph(const std::string& file);

  void PutUser(const std::string& id, const std::string& name) override;
  std::optional<User> FindUser(const std::string& id) override;
  bool MakeFriends(const std::string& a, const std::string& b) override;
  std::string IssueToken(const std::string& userId) override;
  void RevokeToken(const std::string& token) override;

  std::optional<User> VerifyToken(const std::string& accessToken) override;
  std::vector<std::string> FriendIds(const std::string& userId) override;

  static std::string PictureUrl(const std::string& userId);

 private:
  SqliteDb db_;
};

}  // namespace server
