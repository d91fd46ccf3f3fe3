/*
 * Carries the social service over requests, with both ends here. HandleSocial turns a request into
 * a call on the given service and the outcome into an Answer; RemoteSocial turns its own method
 * calls into such requests through Call. Operation names and JSON fields must match between the
 * two halves. Failures cross as error codes: the calling side turns kNotFound back into nullopt
 * for FindUser and VerifyToken, and other refusals into StorageError.
 */
#include "server/social/SocialRequests.h"

#include "server/core/Args.h"
#include "server/core/Storage.h"

namespace server {

namespace {
constexpr const char* kPrefix = "Social.";

Json UserJson(const SocialDirectory::User& u) {
  return Json{{"id", u.id}, {"name", u.name}, {"pictureUrl", u.pictureUrl}};
}

SocialDirectory::User UserOf(const Json& j) {
  return {j.value("id", std::string()), j.value("name", std::string()), j.value("pictureUrl", std::string())};
}
}  // namespace

bool IsSocialOperation(const std::string& op) { return op.rfind(kPrefix, 0) == 0; }

Answer HandleSocial(SocialService& service, const Request& r) {
  const Json& a = r.args;
  // 7 is the length of kPrefix: "Social.PutUser" becomes "PutUser". Names without the prefix
  // become empty and end at kUnknownOperation.
  const std::string op = IsSocialOperation(r.op) ? r.op.substr(7) : "";
  try {
    if (op == "PutUser") {
      auto id = args::Segment(a, "id");
      auto name = args::Text(a, "name");
      if (!id || !name || name->size() > 256) return Answer::Fail(errors::kInvalidArguments, "id and name");
      service.PutUser(*id, *name);
      return Answer::Ok();
    }
    if (op == "FindUser" || op == "FriendIds") {
      auto id = args::Segment(a, "id");
      if (!id) return Answer::Fail(errors::kInvalidArguments, "id");
      if (op == "FriendIds") return Answer::Ok(Json{{"ids", service.FriendIds(*id)}});
      auto user = service.FindUser(*id);
      if (!user) return Answer::Fail(errors::kNotFound, "no such user");
      return Answer::Ok(UserJson(*user));
    }
    if (op == "MakeFriends") {
      auto x = args::Segment(a, "a"), y = args::Segment(a, "b");
      if (!x || !y) return Answer::Fail(errors::kInvalidArguments, "a and b");
      return Answer::Ok(Json{{"made", service.MakeFriends(*x, *y)}});
    }
    if (op == "IssueToken") {
      auto id = args::Segment(a, "id");
      if (!id) return Answer::Fail(errors::kInvalidArguments, "id");
      // Checked first because SocialGraph's IssueToken throws for an unknown user, which would
      // come out as kStorageFailed instead of kNotFound.
      if (!service.FindUser(*id)) return Answer::Fail(errors::kNotFound, "no such user");
      return Answer::Ok(Json{{"token", service.IssueToken(*id)}});
    }
    if (op == "RevokeToken" || op == "VerifyToken") {
      auto token = args::Text(a, "token");
      if (!token || token->size() > 256) return Answer::Fail(errors::kInvalidArguments, "token");
      if (op == "RevokeToken") {
        service.RevokeToken(*token);
        return Answer::Ok();
      }
      auto user = service.VerifyToken(*token);
      if (!user) return Answer::Fail(errors::kNotFound, "not a token of the network");
      return Answer::Ok(UserJson(*user));
    }
  } catch (const std::exception& e) {
    // An exception from the service becomes an answer here, with its text as the reason.
    return Answer::Fail(errors::kStorageFailed, e.what());
  }
  return Answer::Fail(errors::kUnknownOperation, r.op);
}

// Throws unless the answer is ok, or is kNotFound and notFoundIsAnswer is set. Callers that pass
// true must therefore test a.ok before reading the value; the others can read it at once.
Answer RemoteSocial::Call(const std::string& op, Json args, bool notFoundIsAnswer) {
  Answer a = send_(Request{kPrefix + op, "", std::move(args)});
  if (!a.ok && !(notFoundIsAnswer && a.error == errors::kNotFound)) {
    throw StorageError("the social network refused " + op + ": " + a.error + " " + a.reason);
  }
  return a;
}

void RemoteSocial::PutUser(const std::string& id, const std::string& name) {
  Call("PutUser", Json{{"id", id}, {"name", name}});
}

std::optional<SocialDirectory::User> RemoteSocial::FindUser(const std::string& id) {
  Answer a = Call("FindUser", Json{{"id", id}}, true);
  if (!a.ok) return std::nullopt;
  return UserOf(a.value);
}

bool RemoteSocial::MakeFriends(const std::string& a, const std::string& b) {
  return Call("MakeFriends", Json{{"a", a}, {"b", b}}).value.value("made", false);
}

std::string RemoteSocial::IssueToken(const std::string& userId) {
  return Call("IssueToken", Json{{"id", userId}}).value.value("token", std::string());
}

void RemoteSocial::RevokeToken(const std::string& token) { Call("RevokeToken", Json{{"token", token}}); }

std::optional<SocialDirectory::User> RemoteSocial::VerifyToken(const std::string& accessToken) {
  // SocialGraph also answers an empty token with nullopt, so no request is sent for one.
  if (accessToken.empty()) return std::nullopt;
  Answer a = Call("VerifyToken", Json{{"token", accessToken}}, true);
  if (!a.ok) return std::nullopt;
  return UserOf(a.value);
}

std::vector<std::string> RemoteSocial::FriendIds(const std::string& userId) {
  std::vector<std::string> out;
  // value() returns a copy, so the loop's array outlives the Answer it came from. A missing list
  // counts as empty, and entries that are not strings are skipped.
  for (const auto& id : Call("FriendIds", Json{{"id", userId}}).value.value("ids", Json::array())) {
    if (id.is_string()) out.push_back(id.get<std::string>());
  }
  return out;
}

}  // namespace server
