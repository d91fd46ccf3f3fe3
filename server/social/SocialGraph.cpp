/*
 * Stores users, friendships and token digests in three SQLite tables made on opening. Friendships
 * and tokens are made only for users already put in; FindUser is the check behind both and also
 * the last step of verifying a token. The picture address is not stored but built from the id each
 * time.
 */
#include "server/social/SocialGraph.h"

#include "server/core/Secrets.h"
#include "server/core/Storage.h"

namespace server {

SocialGraph::SocialGraph(const std::string& file) : db_(file) {
  db_.Exec(
      "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS friends (a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b));"
      "CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY NOT NULL, user_id TEXT NOT NULL);");
}

std::string SocialGraph::PictureUrl(const std::string& userId) {
  return "https://social.invalid/" + userId + "/picture.png";
}

void SocialGraph::PutUser(const std::string& id, const std::string& name) {
  if (!IsSafeSegment(id)) throw StorageError("not a user id");
  // An empty name never overwrites a stored one, so a user can be put again by id alone. For a new
  // id the empty name is stored as it is.
  db_.Query(
      "INSERT INTO users (id, name) VALUES (?, ?) ON CONFLICT(id) DO UPDATE SET name = "
      "CASE WHEN excluded.name = '' THEN users.name ELSE excluded.name END",
      {id, name});
}

std::optional<SocialDirectory::User> SocialGraph::FindUser(const std::string& id) {
  auto rows = db_.Query("SELECT id, name FROM users WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return User{SqliteDb::Text(rows[0][0]), SqliteDb::Text(rows[0][1]), PictureUrl(id)};
}

bool SocialGraph::MakeFriends(const std::string& a, const std::string& b) {
  if (a == b || !FindUser(a) || !FindUser(b)) return false;
  // A friendship is two rows, one each way, so FriendIds needs to search only column a. Repeats
  // are ignored and still return true.
  db_.Query("INSERT OR IGNORE INTO friends (a, b) VALUES (?, ?)", {a, b});
  db_.Query("INSERT OR IGNORE INTO friends (a, b) VALUES (?, ?)", {b, a});
  return true;
}

std::string SocialGraph::IssueToken(const std::string& userId) {
  if (!FindUser(userId)) throw StorageError("no such user");
  const std::string token = RandomHex(24);
  db_.Query("INSERT INTO tokens (digest, user_id) VALUES (?, ?)", {Digest(token), userId});
  return token;
}

void SocialGraph::RevokeToken(const std::string& token) {
  db_.Query("DELETE FROM tokens WHERE digest = ?", {Digest(token)});
}

std::optional<SocialDirectory::User> SocialGraph::VerifyToken(const std::string& accessToken) {
  if (accessToken.empty()) return std::nullopt;
  auto rows = db_.Query("SELECT user_id FROM tokens WHERE digest = ?", {Digest(accessToken)});
  if (rows.empty()) return std::nullopt;
  return FindUser(SqliteDb::Text(rows[0][0]));
}

std::vector<std::string> SocialGraph::FriendIds(const std::string& userId) {
  std::vector<std::string> out;
  // rowid order is the order in which the friendships were first made.
  for (const auto& r : db_.Query("SELECT b FROM friends WHERE a = ? ORDER BY rowid", {userId})) {
    out.push_back(SqliteDb::Text(r[0]));
  }
  return out;
}

}  // namespace server
