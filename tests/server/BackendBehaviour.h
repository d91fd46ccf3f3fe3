#pragma once
// The backend's behaviour over any storage: one fixture, instantiated once per storage
// (BackendSqliteTest.cpp for SQLite; a further storage adds its own instantiation).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/core/Backend.h"
#include "server/social/SocialGraph.h"

namespace server::testing {

struct StorageKind {
  std::string name;
  // A fresh, empty storage whose files (if any) go under `folder`.
  std::function<std::unique_ptr<Storage>(const std::filesystem::path& folder)> make;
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
  Answer PublishGiftCode(const std::string& code, Json record);
  Answer RedeemGiftCode(const Player& p, const std::string& code);

  std::filesystem::path folder;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<SocialGraph> graph;
  std::unique_ptr<Backend> backend;
  int64_t day = 20000;
  static constexpr const char* kOperatorKey = "operator-key-for-tests";
};

}  // namespace server::testing
