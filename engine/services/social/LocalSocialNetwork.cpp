/*
 * Plays the social network's client on the device: login, logout, graph queries and app requests.
 * Most calls go through Reply, which draws a fault and runs the call's own work at the pump, only
 * when the outcome is Ok; LogOut, SetUser and AddFriend act at once. The network behind them is
 * opened by Graph on first use, and the saved login is read by LoadSavedLogin on first need. The
 * login in memory, loggedUser_ and token_, is shared by all of these, so code that uses the token
 * loads the saved login first.
 */
#include "engine/services/social/LocalSocialNetwork.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/services/backend/BackendFiles.h"
#include "engine/services/backend/BackendHttp.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"
#include "server/core/Secrets.h"
#include "server/social/SocialGraph.h"
#include "server/social/SocialRequests.h"

namespace engine::services {
namespace {
using Json = nlohmann::ordered_json;

// The user of a graph path "ID", "ID/picture..." (with or without the leading slash).
std::pair<std::string, bool> GraphTarget(std::string query) {
  // "/me/picture?type=large" gives "me" and true. "me?fields=name,picture" gives "me" and false,
  // since what follows the question mark is cut off before the path is split.
  if (!query.empty() && query[0] == '/') query.erase(0, 1);
  const size_t q = query.find('?');
  std::string path = query.substr(0, q);
  bool picture = false;
  if (const size_t slash = path.find('/'); slash != std::string::npos) {
    picture = path.substr(slash + 1) == "picture";
    path = path.substr(0, slash);
  }
  return {path, picture};
}
}  // namespace

LocalSocialNetwork::LocalSocialNetwork() = default;

// Replies still in the pump hold a copy of this flag and do nothing once it is false, so their
// captured `this` is not used after the object is gone.
LocalSocialNetwork::~LocalSocialNetwork() { *alive_ = false; }

std::optional<LocalSocialNetwork::LoginOutcome> LocalSocialNetwork::OutcomeNamed(const std::string& word) {
  if (word == "ok") return LoginOutcome::Ok;
  if (word == "cancel") return LoginOutcome::Cancel;
  if (word == "error") return LoginOutcome::Error;
  return std::nullopt;
}

// Drops the open network, a remembered failure to open and the login in memory, so the next use
// starts from the new files. The user set by SetUser stays.
void LocalSocialNetwork::SetFiles(const std::string& networkFile, const std::string& savedLoginFile) {
  graph_.reset();
  graphFailed_ = false;
  networkFile_ = networkFile;
  savedFile_ = savedLoginFile;
  savedRead_ = false;
  loggedUser_.clear();
  token_.clear();
}

server::SocialService* LocalSocialNetwork::Graph() const {
  if (graph_) return graph_.get();
  // A failure to open is remembered, so it is logged once and not tried again until SetFiles.
  if (graphFailed_) return nullptr;
  try {
    // A network file set by SetFiles wins over the configured server; the server is asked for only
    // when no file was named.
    const std::string url = networkFile_.empty() ? BackendHttp::ConfiguredUrl() : std::string();
    if (!url.empty()) {
      // The network that the backend's server keeps: its calls wait for the server's answer.
      auto http = std::make_shared<BackendHttp>(url, 5000);
      // The callback shares ownership of the HTTP client, which lives as long as the network
      // object that calls it.
      graph_ = std::make_unique<server::RemoteSocial>(
          [http](const server::Request& r) { return http->Post("/v1/social", r); });
      return graph_.get();
    }
    graph_ = std::make_unique<server::SocialGraph>(networkFile_.empty() ? BackendFiles::SocialFile() : networkFile_);
  } catch (const std::exception& e) {
    Log::Warn("social network: its file does not open: {}", e.what());
    graphFailed_ = true;
  }
  return graph_.get();
}

std::string LocalSocialNetwork::SavedLoginFile() const {
  return savedFile_.empty() ? (std::filesystem::path(Device::DataFolder()) / "social_login.json").string() : savedFile_;
}

void LocalSocialNetwork::LoadSavedLogin() const {
  if (savedRead_) return;
  // Marked before the file is read, so a missing or unreadable login is tried only once.
  savedRead_ = true;
  auto text = ReadFile(SavedLoginFile());
  if (!text) return;
  // With exceptions turned off, broken text parses to a discarded value, which is no object and so
  // fails the check below.
  Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("user") || !j["user"].is_string() || !j.contains("token") ||
      !j["token"].is_string()) {
    Log::Warn("social network: the saved login is unreadable and is ignored");
    return;
  }
  loggedUser_ = j["user"].get<std::string>();
  token_ = j["token"].get<std::string>();
}

// Tells only that a token is held. Whether the network still accepts it is found out by GraphGet
// and AppRequest, which verify it.
bool LocalSocialNetwork::IsLoggedIn() const {
  LoadSavedLogin();
  return !token_.empty();
}

std::string LocalSocialNetwork::AccessToken() const {
  LoadSavedLogin();
  return token_;
}

std::string LocalSocialNetwork::UserId() const {
  if (!userId_.empty()) return userId_;
  // Up to 16 characters of the device id are used: "0123456789abcdef0123" gives
  // "u0123456789abcdef".
  return "u" + Device::DeviceUniqueIdentifier().substr(0, 16);
}

// The id and name are taken over only after the network accepted them, so a failure leaves the
// earlier user in place. A login already made keeps its own user until the next one.
bool LocalSocialNetwork::SetUser(const std::string& id, const std::string& name) {
  if (!server::IsSafeSegment(id) || !Graph()) return false;
  try {
    Graph()->PutUser(id, name);
  } catch (const std::exception& e) {
    Log::Warn("social network: {}", e.what());
    return false;
  }
  userId_ = id;
  userName_ = name;
  return true;
}

bool LocalSocialNetwork::AddFriend(const std::string& id, const std::string& name) {
  if (!server::IsSafeSegment(id) || !Graph()) return false;
  try {
    // Both users are put on the network first, so the friendship joins two that exist there.
    Graph()->PutUser(UserId(), userName_);
    Graph()->PutUser(id, name);
    return Graph()->MakeFriends(UserId(), id);
  } catch (const std::exception& e) {
    Log::Warn("social network: {}", e.what());
    return false;
  }
}

// Turns the drawn outcome into a reply: only Ok runs `fill`, and the other outcomes set an error
// or the cancelled mark. `fill` runs at the pump, after the alive check, so it may use `this` and
// sees the state of that moment, not of the call. With Never neither callback runs.
void LocalSocialNetwork::Reply(const std::string& call, const std::string& kind, std::function<void(SocialReply&)> fill,
                               Callback done, bool needsNetwork) {
  const Fault fault = needsNetwork ? faults_.ForNetworkCall(call) : faults_.For(call);
  ServicePump::Answer(fault, [alive = alive_, kind, fill = std::move(fill), done = std::move(done)](FaultOutcome o) {
    if (!*alive) return;
    SocialReply reply;
    reply.kind = kind;
    if (o == FaultOutcome::Cancel) reply.cancelled = true;
    else if (o == FaultOutcome::Throttle) reply.error = "throttled";
    else if (o != FaultOutcome::Ok) reply.error = Network::IsOnline() ? "failed" : "not connected";
    else fill(reply);
    // A `fill` may set its own raw text; otherwise it is the data written out as JSON, for
    // failures too.
    if (reply.raw.empty()) reply.raw = reply.data.dump();
    if (done) done(reply);
  });
}

void LocalSocialNetwork::Init(std::function<void()> done) {
  Reply(
      "Init", "InitResult", [this](SocialReply&) { initialized_ = true; },
      [done = std::move(done)](const SocialReply& r) {
        // The caller is told only of success; after a failed or cancelled Init `done` is not
        // called. When it is, IsInitialized is already true.
        if (r.error.empty() && !r.cancelled && done) done();
      },
      false);
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&, Callback done) {
  ++logins;
  // The scripted outcome is taken at the call and set back to Ok, so it holds for one dialog even
  // when the fault table then ends the login otherwise.
  const LoginOutcome outcome = nextLogin_;
  nextLogin_ = LoginOutcome::Ok;
  Reply(
      "LogIn", "LoginResult",
      [this, outcome](SocialReply& r) {
        if (outcome == LoginOutcome::Cancel) {
          r.cancelled = true;
          return;
        }
        if (outcome == LoginOutcome::Error) {
          r.error = "the login was refused";
          return;
        }
        server::SocialService* graph = Graph();
        if (!graph) {
          r.error = "the network does not answer";
          return;
        }
        try {
          const std::string user = UserId();
          graph->PutUser(user, userName_.empty() ? "Player" : userName_);
          token_ = graph->IssueToken(user);
          loggedUser_ = user;
          // The login in memory is now newer than the file, so a later LoadSavedLogin must not
          // read the file over it.
          savedRead_ = true;
        } catch (const std::exception& e) {
          r.error = e.what();
          return;
        }
        // The saved login, for the user's eyes only.
        const std::string file = SavedLoginFile();
        const std::string text = Json{{"user", loggedUser_}, {"token", token_}}.dump();
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
        // A short write counts as a failure too. The login stays valid in memory either way, so
        // the reply is still a success.
        if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size()))
          Log::Warn("social network: the login could not be saved; the next run asks again");
        if (fd >= 0) ::close(fd);
        r.data = Json{{"user_id", loggedUser_}, {"granted_permissions", Json::array({"public_profile", "email"})}};
      },
      std::move(done));
}

void LocalSocialNetwork::LogOut() {
  // A login saved by an earlier run may not be loaded yet; without this its token would not be
  // revoked.
  LoadSavedLogin();
  if (!token_.empty())
    if (server::SocialService* graph = Graph()) {
      try {
        graph->RevokeToken(token_);
      } catch (const std::exception& e) {
        Log::Warn("social network: {}", e.what());
      }
    }
  // The device forgets the login even when the revocation failed. The error code keeps a failed
  // removal of the file from throwing.
  token_.clear();
  loggedUser_.clear();
  std::error_code ec;
  std::filesystem::remove(SavedLoginFile(), ec);
}

void LocalSocialNetwork::GraphGet(const std::string& query, Callback done) {
  Reply(
      "Graph", "GraphResult",
      [this, query](SocialReply& r) {
        LoadSavedLogin();
        server::SocialService* graph = Graph();
        // The token is verified with the network for each query, so one that it no longer accepts
        // reads as "not logged in".
        auto me = graph && !token_.empty() ? graph->VerifyToken(token_) : std::nullopt;
        if (!me) {
          r.error = "not logged in";
          return;
        }
        auto [target, picture] = GraphTarget(query);
        const bool self = target == "me";
        // "me" reuses the user the token just proved; another id is looked up and may be missing.
        auto user = self ? me : graph->FindUser(target);
        if (!user) {
          r.error = "no such user";
          return;
        }
        if (picture) {
          r.data = Json{{"data", Json{{"url", user->pictureUrl}}}};
          return;
        }
        r.data = Json{{"id", user->id}, {"name", user->name}};
        // The whole query is searched here, so "me?fields=name,picture" gets the picture beside
        // the id and name, while "me/picture" was answered above with the picture alone.
        if (query.find("picture") != std::string::npos)
          r.data["picture"] = Json{{"data", Json{{"url", user->pictureUrl}}}};
      },
      std::move(done));
}

void LocalSocialNetwork::AppRequest(const std::string&, const std::string&, const std::string&, Callback done) {
  Reply(
      "AppRequest", "AppRequestResult",
      [this](SocialReply& r) {
        LoadSavedLogin();
        server::SocialService* graph = Graph();
        auto me = graph && !token_.empty() ? graph->VerifyToken(token_) : std::nullopt;
        if (!me) {
          r.error = "not logged in";
          return;
        }
        // The dialog sends the invitation to every friend of the user.
        std::string to;
        // Joins the ids with commas, none before the first: friends a, b and c give "a,b,c", and
        // no friends give an empty text.
        for (const auto& id : graph->FriendIds(me->id)) to += (to.empty() ? "" : ",") + id;
        r.data = Json{{"request", server::RandomHex(8)}, {"to", to}, {"callback_id", ""}};
        r.raw = r.data.dump();
      },
      std::move(done));
}

}  // namespace engine::services
