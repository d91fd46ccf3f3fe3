// The game's backend client over the network: requests reach a morvi-server (here on an SQLite
// store, served by a thread of the test), answers come only through the pump, the session stays
// inside the client, and every way a request fails reaches the caller as a failed task.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/World.h"
#include "engine/services/backend/GameBackend.h"
#include "engine/services/backend/RemoteGameBackend.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"
#include "engine/services/social/LocalSocialNetwork.h"
#include "server/core/SqliteStorage.h"
#include "server/http/BackendHttpServer.h"
#include "server/social/SocialGraph.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

using namespace engine::services;

namespace {

class RemoteBackendClientTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ServicePump::Clear();
    Network::SetOnline(true);
    dir = morvi_test::TempDir(std::string("remote-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    graph = std::make_unique<server::SocialGraph>(dir + "/server-social.db");
    server::HttpServerOptions options;
    options.port = 0;
    options.workers = 2;
    const std::string file = dir + "/server-backend.db";
    http = std::make_unique<server::BackendHttpServer>(
        options, server::BackendSettings{}, [file] { return std::make_unique<server::SqliteStorage>(file); },
        graph.get());
    std::string error;
    ASSERT_TRUE(http->Bind(&error)) << error;
    url = "http://127.0.0.1:" + std::to_string(http->BoundPort());
    serving = std::thread([this] { http->Serve(); });
  }
  void TearDown() override {
    GameBackend::Install(nullptr);
    http->Stop();
    if (serving.joinable()) serving.join();
    Network::SetOnline(true);
    ServicePump::Clear();
    WorldTest::TearDown();
  }
  // Frames until the task is answered; the server is a real one, so a frame may come before it.
  template <class T>
  static T Answered(T task) {
    for (int i = 0; i < 20000 && !task->IsDone(); ++i) {
      engine::World::Get().Step(1.f / 60.f);
      if (!task->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task;
  }
  std::string dir, url;
  std::unique_ptr<server::SocialGraph> graph;
  std::unique_ptr<server::BackendHttpServer> http;
  std::thread serving;
};

TEST_F(RemoteBackendClientTest, RequestsReachTheServerAndAnswerThroughThePump) {
  RemoteGameBackend client(url);
  auto login = client.LoginWithCustomId("device-1", "", true);
  EXPECT_FALSE(login->IsDone());  // never inside the call
  Answered(login);
  ASSERT_TRUE(login->IsCompleted()) << login->error;
  EXPECT_TRUE(login->result["newlyCreated"].get<bool>());
  EXPECT_FALSE(login->result.contains("sessionTicket"));
  EXPECT_EQ(login->result["secret"].get<std::string>().size(), 64u);
  EXPECT_TRUE(client.HasSession());
  const std::string me = login->result["playerId"];

  auto write = Answered(client.UpdateUserData({{"Level_Max", "12"}}));
  ASSERT_TRUE(write->IsCompleted()) << write->error;
  auto read = Answered(client.GetUserData(me, std::nullopt));
  ASSERT_TRUE(read->IsCompleted());
  EXPECT_EQ(read->result["data"]["Level_Max"], "12");
  // The backend's rules hold over the network: another key is refused with the backend's code.
  auto refused = Answered(client.UpdateUserData({{"Coins", "5"}}));
  EXPECT_TRUE(refused->IsFaulted());
  EXPECT_EQ(refused->error, "NotAllowed");

  // A second run of the device logs in with the secret only.
  RemoteGameBackend again(url);
  auto noSecret = Answered(again.LoginWithCustomId("device-1", "", true));
  EXPECT_EQ(noSecret->error, "LoginFailed");
  auto withSecret = Answered(again.LoginWithCustomId("device-1", login->result["secret"], true));
  ASSERT_TRUE(withSecret->IsCompleted());
  EXPECT_EQ(withSecret->result["playerId"], me);
}

TEST_F(RemoteBackendClientTest, FailuresReachTheCaller) {
  RemoteGameBackend client(url);
  ASSERT_TRUE(Answered(client.LoginWithCustomId("device-2", "", true))->IsCompleted());
  client.faults()->Set("GetAccountInfo", Fault{FaultOutcome::Fail});
  EXPECT_EQ(Answered(client.GetAccountInfo())->error, "failed");
  client.faults()->Set("GetAccountInfo", Fault{FaultOutcome::Cancel});
  EXPECT_TRUE(Answered(client.GetAccountInfo())->IsCanceled());
  client.faults()->Clear();
  Network::SetOnline(false);
  EXPECT_EQ(Answered(client.GetAccountInfo())->error, "not connected");
  Network::SetOnline(true);
  EXPECT_TRUE(Answered(client.GetAccountInfo())->IsCompleted());
  // The server gone: the request fails as not connected, it does not hang.
  http->Stop();
  serving.join();
  auto gone = Answered(client.GetAccountInfo());
  EXPECT_TRUE(gone->IsFaulted());
  EXPECT_EQ(gone->error, "not connected");
}

// With $MORVI_BACKEND_URL set the game's clients are the network ones: the social login's token
// comes from the server's social network and the server's backend accepts it.
TEST_F(RemoteBackendClientTest, TheSettingPointsTheGameAtTheServer) {
  ScopedEnv env;
  env.Set("MORVI_BACKEND_URL", url);
  GameBackend::Install(nullptr);
  auto* remote = dynamic_cast<RemoteGameBackend*>(&GameBackend::Get());
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->Url(), url);

  LocalSocialNetwork social;
  social.SetFiles("", dir + "/login.json");
  ASSERT_TRUE(social.SetUser("ann", "Ann"));
  EXPECT_TRUE(graph->FindUser("ann"));  // made on the server's network
  std::optional<SocialReply> reply;
  social.LogInWithReadPermissions({"public_profile"}, [&](const SocialReply& r) { reply = r; });
  for (int i = 0; i < 10 && !reply; ++i) engine::World::Get().Step(1.f / 60.f);
  ASSERT_TRUE(reply && reply->error.empty());
  auto login = Answered(GameBackend::Get().LoginWithSocialToken(social.AccessToken(), true));
  ASSERT_TRUE(login->IsCompleted()) << login->error;
  auto profile = Answered(GameBackend::Get().GetPlayerProfile(login->result["playerId"]));
  ASSERT_TRUE(profile->IsCompleted());
  EXPECT_EQ(profile->result["displayName"], "Ann");
}

}  // namespace
