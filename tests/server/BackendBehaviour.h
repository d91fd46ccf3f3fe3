#pragma once
// The backend's behaviour over any storage: one fixture, instantiated once per storage
// (BackendSqliteTest.cpp for SQLite, BackendPostgresTest.cpp for PostgreSQL, directly and
// through morvi-server's HTTP layer).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/core/Backend.h"
#include "server/http/BackendHttpServer.h"
#include "server/social/SocialGraph.h"

namespace server::testing {

struct StorageKind {
  std::string name;
  // A storage of a store that is empty at the test's start and keeps its files (if any) under
  // `folder`: every call with the same folder gives one more connection to the same store.
  std::function<std::unique_ptr<Storage>(const std::filesystem::path& folder)> make;
  // The requests go through an HTTP server (BackendHttpServer) on that store instead of
  // straight to a backend.
  bool overHttp = false;
};

class BackendBehaviour : public ::testing::TestWithParam<StorageKind> {
 protected:
  struct Player {
    std::string id;
    std::string session;
    std::string secret;
  };

  void SetUp() override;
  void TearDown() override;

  Answer Call(const std::string& session, const std::string& op, Json args = Json::object());
  Answer Server(const Player& p, const std::string& request, Json args);
  Answer Operator(const std::string& op, Json args);
  Player Device(const std::string& deviceId);
  // A social user (made when missing) logged in to the backend.
  Player Social(const std::string& userId);
  void Friends(const std::string& a, const std::string& b) { graph->MakeFriends(a, b); }
  std::string Value(const Player& p, const std::string& key);
  std::string TitleId(const Player& p);
  // A tournament group of the operator with these players as accepted members, each given the
  // record {"name":"Cup","group":...,"star":0,"isJoin":true}; gives the group id.
  std::string Tournament(const std::vector<Player*>& players);

  std::filesystem::path folder;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<SocialGraph> graph;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<BackendHttpServer> http;
  std::thread serving;
  std::string url;
  int64_t day = 20000;
  static constexpr const char* kOperatorKey = "operator-key-for-tests";
};

}  // namespace server::testing
