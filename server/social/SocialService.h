#pragma once
// The social network's side of its stand-in as the device and the backend see it: users, who is
// friends with whom, and the access tokens it issued. `SocialGraph` keeps them in an SQLite file;
// `RemoteSocial` asks a server that keeps them (morvi-server), so players on several machines
// share one network.
#include <optional>
#include <string>

#include "server/core/SocialDirectory.h"

namespace server {

class SocialService : public SocialDirectory {
 public:
  // Adds the user, or renames one already there (an empty name keeps the former one); throws
  // `StorageError` for an id that is not a safe segment.
  virtual void PutUser(const std::string& id, const std::string& name) = 0;
  virtual std::optional<User> FindUser(const std::string& id) = 0;
  // Both directions; false when either user is missing.
  virtual bool MakeFriends(const std::string& a, const std::string& b) = 0;
  // A new token for the user (who must exist); the old ones stay valid until revoked.
  virtual std::string IssueToken(const std::string& userId) = 0;
  virtual void RevokeToken(const std::string& token) = 0;
};

}  // namespace server
