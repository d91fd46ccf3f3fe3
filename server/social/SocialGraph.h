#pragma once
// The social network's own side of its local stand-in: its users, who is friends with whom, and
// the access tokens it issued, kept in one SQLite file that every run on the machine shares (the
// file next to the backend's). The backend asks it to verify tokens and list friends; the
// device's side of the stand-in asks it for logins and graph answers. Tokens are kept only as
// digests.
#include <optional>
#include <string>
#include <vector>

#include "server/core/SocialDirectory.h"
#include "server/core/Sqlite.h"

namespace server {

class SocialGraph : public SocialDirectory {
 public:
  explicit SocialGraph(const std::string& file);

  // Adds the user, or renames one already there (an empty name keeps the former one).
  void PutUser(const std::string& id, const std::string& name);
  std::optional<User> FindUser(const std::string& id);
  // Both directions; false when either user is missing.
  bool MakeFriends(const std::string& a, const std::string& b);
  // A new token for the user (who must exist); the old ones stay valid until revoked.
  std::string IssueToken(const std::string& userId);
  void RevokeToken(const std::string& token);

  std::optional<User> VerifyToken(const std::string& accessToken) override;
  std::vector<std::string> FriendIds(const std::string& userId) override;

  static std::string PictureUrl(const std::string& userId);

 private:
  SqliteDb db_;
};

}  // namespace server
