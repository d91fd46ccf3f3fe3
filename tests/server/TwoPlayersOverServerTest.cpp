// Two game processes with data folders of their own, pointed at one backend server on
// PostgreSQL ($MORVI_BACKEND_URL): Bob logs in with the social account, Ann does the same and
// sends him a life, and Bob's next run finds it, as the same runs do on the embedded backend.
#include <gtest/gtest.h>

#include <thread>

#include "server/core/Secrets.h"
#include "server/http/BackendHttpServer.h"
#include "server/postgres/PostgresStorage.h"
#include "server/postgres/ScratchCluster.h"
#include "server/social/SocialGraph.h"
#include "support/SimRun.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> JsonLines(const std::string& out) {
  std::vector<Json> lines;
  for (const auto& l : morvi_test::Lines(out)) lines.push_back(Json::parse(l, nullptr, false));
  return lines;
}

TEST(TwoPlayersOverServer, ALifeSentReachesTheFriendThroughTheServer) {
  const std::string folder = morvi_test::TempDir("two-players-server");
  server::SocialGraph social(folder + "/social.db");
  const std::string db = server::ScratchCluster::Shared().FreshSchema();
  server::HttpServerOptions options;
  options.port = 0;
  options.workers = 4;
  server::BackendHttpServer http(
      options, server::BackendSettings{}, [db] { return std::make_unique<server::PostgresStorage>(db); }, &social);
  std::string error;
  ASSERT_TRUE(http.Bind(&error)) << error;
  std::thread serving([&] { http.Serve(); });
  const std::string url = "http://127.0.0.1:" + std::to_string(http.BoundPort());
  auto runAs = [&](const std::string& script, const std::string& data) {
    return morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/" + script,
                           "env MORVI_DATA_DIR=" + data + " MORVI_BACKEND_URL=" + url);
  };
  const std::string bobData = morvi_test::TempDir("server-bob"), annData = morvi_test::TempDir("server-ann");

  const auto bob = runAs("social-bob-first.txt", bobData);
  const auto ann = runAs("social-ann-sends.txt", annData);
  const auto again = runAs("social-bob-again.txt", bobData);
  http.Stop();
  serving.join();

  ASSERT_EQ(bob.status, 0) << bob.err;
  auto lines = JsonLines(bob.out);
  ASSERT_EQ(lines.size(), 2u) << bob.out;
  EXPECT_EQ(lines[0]["login"], "Facebook") << bob.out;
  EXPECT_EQ(lines[0]["backend"], true) << bob.out;

  ASSERT_EQ(ann.status, 0) << ann.err;
  lines = JsonLines(ann.out);
  ASSERT_EQ(lines.size(), 6u) << ann.out;
  EXPECT_EQ(lines[1]["login"], "Facebook") << ann.out;
  EXPECT_EQ(lines[2], (Json{{"send", "bob"}, {"ok", true}, {"message", ""}})) << ann.out;
  EXPECT_EQ(lines[3], (Json{{"send", "bob"}, {"ok", false}, {"message", "Message/Send_Life_Already_Today"}}))
      << ann.out;
  const std::string annId = lines[4].value("playerId", "");
  ASSERT_FALSE(annId.empty());

  ASSERT_EQ(again.status, 0) << again.err;
  lines = JsonLines(again.out);
  ASSERT_EQ(lines.size(), 3u) << again.out;
  EXPECT_EQ(lines[0]["login"], "Facebook") << again.out;
  EXPECT_EQ(lines[1]["Free_Lives_From_Friends"], annId) << again.out;
  EXPECT_EQ(lines[1]["friends"], Json::array({"ann"})) << again.out;

  // The server's store is the one place it went: nothing of it in the data folders.
  server::PostgresStorage store(db);
  EXPECT_EQ(store.DataValue(lines[1].value("playerId", ""), "Free_Lives_From_Friends"), annId);
  for (const auto& data : {bobData, annData}) {
    EXPECT_FALSE(std::filesystem::exists(data + "/backend.db")) << data;
    EXPECT_FALSE(std::filesystem::exists(data + "/social.db")) << data;
  }
}

}  // namespace
