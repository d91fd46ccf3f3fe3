// morvi-server's HTTP layer: the bounds a request must keep, a clear error for each kind of bad
// request with the server serving on, the database restarted under writers, and the social
// stand-in's calls over the same transport.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/services/backend/BackendHttp.h"
#include "server/core/Secrets.h"
#include "server/http/BackendHttpServer.h"
#include "server/postgres/PostgresStorage.h"
#include "server/postgres/ScratchCluster.h"
#include "server/social/SocialGraph.h"
#include "server/social/SocialRequests.h"
#include "tests/server/BackendBehaviour.h"

namespace server::testing {

namespace fs = std::filesystem;

TEST(RequestLimits, BoundsAndShapes) {
  RequestLimits limits;
  limits.bodyBytes = 4096;
  limits.textBytes = 100;
  limits.members = 5;
  limits.depth = 4;
  struct Case {
    std::string body;
    std::string refusal;  // empty: the request reads
  } cases[] = {
      {R"({"op":"GetAccountInfo","session":"s","args":{}})", ""},
      {R"({"op":"GetAccountInfo"})", ""},
      {std::string(5000, ' ') + "{}", "larger than 4096"},
      {R"({"op":"x","args":{"a":{"b":{"c":{"d":1}}}}})", "nested deeper than 4"},
      {R"({"op":"x","args":{"k":")" + std::string(101, 'a') + R"("}})", "longer than 100"},
      {R"({"op":"x","args":{"keys":[1,2,3,4,5,6]}})", "more than 5"},
      {R"({"op":"x")", "not JSON"},
      {R"(["op"])", "not a JSON object"},
      {R"({"op":7})", "no op"},
      {R"({"op":"x","session":5})", "session is not a text"},
      {R"({"op":"x","args":[1]})", "args is not an object"},
  };
  for (const auto& c : cases) {
    std::string why;
    auto r = ParseRequest(c.body, limits, &why);
    if (c.refusal.empty()) {
      EXPECT_TRUE(r) << c.body << ": " << why;
    } else {
      EXPECT_FALSE(r) << c.body;
      EXPECT_NE(why.find(c.refusal), std::string::npos) << c.body << " gave: " << why;
    }
  }
}

namespace {
// A server on a schema of its own in the test cluster, served by a thread of the test.
struct ServerOnPostgres {
  explicit ServerOnPostgres(SocialService* social = nullptr, int workers = 2) {
    conn = ScratchCluster::Shared().FreshSchema();
    HttpServerOptions options;
    options.port = 0;
    options.workers = workers;
    BackendSettings settings;
    settings.operatorCredential = "op-key";
    http = std::make_unique<BackendHttpServer>(
        options, settings, [c = conn] { return std::make_unique<PostgresStorage>(c); }, social);
    std::string error;
    bound = http->Bind(&error);
    EXPECT_TRUE(bound) << error;
    url = "http://127.0.0.1:" + std::to_string(http->BoundPort());
    if (bound) serving = std::thread([this] { http->Serve(); });
  }
  ~ServerOnPostgres() {
    http->Stop();
    if (serving.joinable()) serving.join();
  }
  Answer Call(const std::string& op, const std::string& session, Json args = Json::object()) {
    return engine::services::BackendHttp(url).Post("/v1/backend", Request{op, session, std::move(args)});
  }
  std::string conn, url;
  bool bound = false;
  std::unique_ptr<BackendHttpServer> http;
  std::thread serving;
};

Answer ParsedAnswer(const httplib::Result& r) {
  if (!r) return Answer::Fail("no reply");
  return Answer::FromJson(Json::parse(r->body, nullptr, false));
}
}  // namespace

// Every kind of bad request gets its own clear error, touches nothing, and the server goes on.
TEST(BackendHttpServer, BadRequestsGetAClearErrorAndChangeNothing) {
  ServerOnPostgres server;
  ASSERT_TRUE(server.bound);
  Answer me = server.Call("LoginWithCustomID", "", Json{{"customId", "dev-a"}, {"createAccount", true}});
  Answer other = server.Call("LoginWithCustomID", "", Json{{"customId", "dev-b"}, {"createAccount", true}});
  ASSERT_TRUE(me.ok && other.ok);
  const std::string session = me.value["sessionTicket"], otherId = other.value["playerId"];

  httplib::Client client(server.url);
  struct Case {
    std::string name, body;
    int status;
    std::string error;
  } cases[] = {
      {"not JSON", "{op", 400, errors::kInvalidArguments},
      {"wrong type of a field", R"({"op":"UpdateUserData","session":12})", 400, errors::kInvalidArguments},
      {"wrong type of an argument", R"({"op":"UpdateUserData","session":")" + session + R"(","args":{"data":"x"}})",
       200, errors::kInvalidArguments},
      {"deep JSON", R"({"op":"GetAccountInfo","args":)" + std::string(5000, '[') + std::string(5000, ']') + "}", 400,
       errors::kInvalidArguments},
      {"huge body", R"({"op":"GetAccountInfo","args":{"x":")" + std::string(2 << 20, 'a') + R"("}})", 413,
       errors::kInvalidArguments},
      {"bad token", R"({"op":"GetAccountInfo","session":"not-a-session"})", 200, errors::kNotLoggedIn},
      {"another player's data",
       Request{"ExecuteFunction", session,
               Json{{"request", "UpdateUserData"}, {"args", {{"playerId", otherId}, {"data", {{"Tournament", "{}"}}}}}}}
           .ToJson()
           .dump(),
       200, errors::kNotAllowed},
      {"operator call without the credential",
       Request{"Operator.UpdateUserData", "", Json{{"playerId", otherId}, {"data", {{"Level_Max", "99"}}}}}
           .ToJson()
           .dump(),
       200, errors::kNotAllowed},
      {"unknown operation", R"({"op":"DropEverything","session":")" + session + R"("})", 200,
       errors::kUnknownOperation},
  };
  for (const auto& c : cases) {
    auto r = client.Post("/v1/backend", c.body, "application/json");
    ASSERT_TRUE(r) << c.name;
    EXPECT_EQ(r->status, c.status) << c.name;
    Answer a = ParsedAnswer(r);
    EXPECT_FALSE(a.ok) << c.name;
    EXPECT_EQ(a.error, c.error) << c.name << ": " << r->body.substr(0, 200);
    EXPECT_FALSE(a.reason.empty()) << c.name;
  }
  EXPECT_EQ(client.Get("/v1/elsewhere")->status, 404);
  // Nothing was written, and the server still serves.
  PostgresStorage storage(server.conn);
  EXPECT_TRUE(storage.Data(otherId).empty());
  EXPECT_TRUE(storage.Data(me.value["playerId"]).empty());
  EXPECT_TRUE(server.Call("GetAccountInfo", session).ok);
}

// The database restarted while players write: requests in the gap fail as storage failures
// (503), the server reconnects, and no write it acknowledged is lost.
TEST(BackendHttpServer, DatabaseRestartUnderWritersLosesNoAcknowledgedWrite) {
  ServerOnPostgres server(nullptr, 4);
  ASSERT_TRUE(server.bound);
  constexpr int kPlayers = 4;
  struct Writer {
    std::string id, session;
    std::atomic<int> acknowledged{0}, attempted{0}, failures{0};
  } writers[kPlayers];
  for (int i = 0; i < kPlayers; ++i) {
    Answer a =
        server.Call("LoginWithCustomID", "", Json{{"customId", "w" + std::to_string(i)}, {"createAccount", true}});
    ASSERT_TRUE(a.ok);
    writers[i].id = a.value["playerId"];
    writers[i].session = a.value["sessionTicket"];
  }
  std::atomic<bool> restarted{false};
  std::vector<std::thread> threads;
  for (auto& w : writers) {
    threads.emplace_back([&] {
      engine::services::BackendHttp http(server.url);
      // Write on until five writes after the restart went through.
      int okAfterRestart = 0;
      for (int level = 1; okAfterRestart < 5 && level < 100000; ++level) {
        const bool afterRestart = restarted;
        w.attempted = level;
        Answer a = http.Post("/v1/backend", Request{"UpdateUserData", w.session,
                                                    Json{{"data", {{"Level_Max", std::to_string(level)}}}}});
        if (a.ok) {
          w.acknowledged = level;
          if (afterRestart) ++okAfterRestart;
        } else {
          EXPECT_EQ(a.error, errors::kStorageFailed);
          ++w.failures;
        }
      }
    });
  }
  // Let every writer get a few writes in, then restart the database under them.
  for (int spins = 0; spins < 100000; ++spins) {
    bool all = true;
    for (auto& w : writers) all = all && w.acknowledged >= 3;
    if (all) break;
    std::this_thread::yield();
  }
  ScratchCluster::Shared().Stop();
  Answer during = server.Call("GetAccountInfo", writers[0].session);
  ScratchCluster::Shared().Start();
  restarted = true;
  for (auto& t : threads) t.join();
  EXPECT_FALSE(during.ok);
  EXPECT_EQ(during.error, errors::kStorageFailed);
  PostgresStorage storage(server.conn);
  for (auto& w : writers) {
    const int stored = std::stoi(storage.DataValue(w.id, "Level_Max").value_or("0"));
    // Every acknowledged write is there; a later one may be too when only its answer was lost.
    EXPECT_GE(stored, w.acknowledged.load()) << w.id;
    EXPECT_LE(stored, w.attempted.load()) << w.id;
  }
  EXPECT_GT(server.http->failed.load(), 0);
}

// The social stand-in served by the server: a device registers, gets a token and logs in to the
// backend with it; friendships made over the network are the ones the backend sees.
TEST(BackendHttpServer, SocialStandInOverTheNetwork) {
  const fs::path folder = fs::path(::testing::TempDir()) / ("social-" + RandomHex(6));
  fs::create_directories(folder);
  SocialGraph graph((folder / "social.db").string());
  ServerOnPostgres server(&graph);
  ASSERT_TRUE(server.bound);
  auto http = std::make_shared<engine::services::BackendHttp>(server.url);
  RemoteSocial social([http](const Request& r) { return http->Post("/v1/social", r); });
  social.PutUser("ann", "Ann");
  social.PutUser("bob", "Bob");
  EXPECT_TRUE(social.MakeFriends("ann", "bob"));
  EXPECT_FALSE(social.MakeFriends("ann", "nobody"));
  EXPECT_EQ(social.FriendIds("bob"), std::vector<std::string>{"ann"});
  EXPECT_FALSE(social.FindUser("carol"));
  EXPECT_THROW(social.PutUser("bad/id", "x"), StorageError);
  const std::string annToken = social.IssueToken("ann");
  ASSERT_EQ(social.VerifyToken(annToken).value().id, "ann");
  Answer ann = server.Call("LoginWithSocial", "", Json{{"accessToken", annToken}, {"createAccount", true}});
  Answer bob =
      server.Call("LoginWithSocial", "", Json{{"accessToken", social.IssueToken("bob")}, {"createAccount", true}});
  ASSERT_TRUE(ann.ok && bob.ok) << ann.reason << bob.reason;
  Answer friends = server.Call("GetFriendsList", ann.value["sessionTicket"]);
  ASSERT_TRUE(friends.ok);
  ASSERT_EQ(friends.value["friends"].size(), 1u);
  EXPECT_EQ(friends.value["friends"][0]["playerId"], bob.value["playerId"]);
  social.RevokeToken(annToken);
  EXPECT_FALSE(social.VerifyToken(annToken));
  EXPECT_EQ(server.Call("LoginWithSocial", "", Json{{"accessToken", annToken}}).error, errors::kLoginFailed);
  fs::remove_all(folder);
}

}  // namespace server::testing
