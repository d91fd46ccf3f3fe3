// A tournament on one backend: the operator tool starts it for 250 players, the game's player
// joins and wins two levels, the tool ends it, and the player's next start takes the prize in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/admin/AdminBackend.h"
#include "app/admin/TournamentCreator.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "engine/services/pump/ServicePump.h"
#include "engine/services/social/LocalSocialNetwork.h"
#include "online/services/ServicesFixture.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/tournament/TournamentManager.h"
#include "server/core/Backend.h"
#include "server/core/SqliteStorage.h"

using namespace engine::services;
using Json = nlohmann::ordered_json;

namespace {

class Host : public LoginHost {
 public:
  TypeLogin LoginType() const override { return type; }
  void SetLoginType(TypeLogin t) override { type = t; }
  std::string BackendPlayerId() const override { return id; }
  void SetBackendPlayerId(const std::string& v) override { id = v; }
  void FriendListLoaded() override {}
  TypeLogin type = TypeLogin::None;
  std::string id;
};

class TournamentFlow : public online_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ServicePump::Clear();
    LoginHost::current = &host_;
    OpenProfile();
    TournamentManager::Reset();
    event = dir + "/event.json";
    settings.eventName = "Cup";
    settings.groupSize = 100;
    settings.winnersPerGroup = 1;
    settings.eventFile = event;
    settings.prizeIds = {0};
    settings.prizeValues = {300};
  }
  void TearDown() override {
    TournamentManager::Reset();
    LoginHost::current = nullptr;
    ServicePump::Clear();
    ServicesFixture::TearDown();
  }
  // A run of the game: the clients on the test's files and the start-up login by device.
  void Run() {
    backend = UseLocal<GameBackend, LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    auto* social = UseLocal<SocialNetwork, LocalSocialNetwork>();
    social->SetFiles(dir + "/social.db", dir + "/social_login.json");
    FirebaseAnalyticsManager::ServicesObject()->AddComponent<PlayfabManager>()->LoggedIn.Add(
        [] { TournamentManager::instance().Init(); });
    FBAndPlayfabMgr::instance()->OnInit();
    Step(20);
    ASSERT_FALSE(host_.id.empty());
  }
  void Restart() {
    engine::PlayerPrefs::Save();
    engine::World::Get().Clear();
    ServicePump::Clear();
    ProfileManager::Close();
    TournamentManager::Reset();
    OpenProfile();
    host_ = Host();
    Run();
  }
  bool Tool(bool (admin::TournamentCreator::*step)()) {
    admin::EmbeddedAdminBackend op(dir, "op-key");
    std::ostringstream out;
    admin::TournamentCreator tool(op, settings, out);
    const bool ok = (tool.*step)();
    toolLog += out.str();
    return ok;
  }
  std::optional<std::string> Data(const std::string& player, const std::string& key) {
    server::SqliteStorage storage(dir + "/backend.db");
    return storage.DataValue(player, key);
  }
  Host host_;
  LocalGameBackend* backend = nullptr;
  admin::TournamentSettings settings;
  std::string event, toolLog;
};

TEST_F(TournamentFlow, StartJoinWinEndAndPickUpThePrize) {
  Run();
  const std::string me = host_.id;
  {
    server::SqliteStorage storage(dir + "/backend.db");
    server::Backend others(storage, nullptr, server::BackendSettings{});
    for (int i = 0; i < 249; ++i)
      ASSERT_TRUE(others
                      .Handle({"LoginWithCustomID", "",
                               Json{{"customId", "other-" + std::to_string(i)}, {"createAccount", true}}})
                      .ok);
  }
  ASSERT_TRUE(Tool(&admin::TournamentCreator::StartEvent)) << toolLog;
  ASSERT_TRUE(Tool(&admin::TournamentCreator::InvitePlayersToGroups)) << toolLog;
  Json file = Json::parse(std::ifstream(event));
  ASSERT_EQ(file["groupIDs"].size(), 3u);  // ceil(250 / 100): no empty group
  ASSERT_EQ(file["playerPlayFabIds"].size(), 250u);
  {
    server::SqliteStorage storage(dir + "/backend.db");
    for (size_t g = 0; g < 3; ++g) EXPECT_EQ(storage.GroupName(file["groupIDs"][g]), std::to_string(g));
    EXPECT_EQ(storage.Members(file["groupIDs"][2]).size(), 50u);
    for (size_t i : {0u, 99u, 100u, 199u, 200u, 249u}) {
      auto record = Json::parse(*storage.DataValue(file["playerPlayFabIds"][i], "Tournament"));
      EXPECT_EQ(record["group"], file["groupIDs"][i / 100]) << i;
    }
  }

  // The next start finds the invitation.
  Restart();
  TournamentManager& m = TournamentManager::instance();
  EXPECT_TRUE(m.hasTournament);
  EXPECT_FALSE(m.isJoin);
  m.OnLevelWon(1, 3);  // before joining: not counted
  int shown = 0;
  m.ShowData.Add([&] { ++shown; });
  m.JoinEvent();
  Step(10);
  ASSERT_TRUE(m.isJoin);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(m.tournamentLeaderBoard.size(), 1u);  // only the player has joined
  EXPECT_EQ(m.tournamentLeaderBoard[0].playerId, me);
  m.OnLevelWon(4, 3);
  Step(3);
  m.OnLevelWon(5, 2);
  Step(3);
  EXPECT_EQ(Json::parse(*Data(me, "Tournament"))["star"], 5);
  EXPECT_EQ(Json::parse(engine::PlayerPrefs::GetString("Tournament", "{}"))["star"], 5);

  // Two prizes of an earlier event wait on the device.
  TournamentReward old;
  old.rewards = {{0, "Old", {}}, {1, "Old", {}}};
  old.rewards[0].itemData.Add(ItemID::coin, 10);
  old.rewards[1].itemData.Add(ItemID::coin, 20);
  engine::PlayerPrefs::SetString("TournamentReward", old.ToJson().dump());

  ASSERT_TRUE(Tool(&admin::TournamentCreator::EndEvent)) << toolLog;
  EXPECT_FALSE(Data(me, "Tournament"));
  ASSERT_TRUE(Data(me, "TournamentReward"));
  EXPECT_FALSE(Tool(&admin::TournamentCreator::EndEvent));  // ended: nothing given twice

  Restart();
  EXPECT_FALSE(Data(me, "TournamentReward"));  // taken in, then removed from the backend
  auto local = TournamentManager::instance().GetLocalTournamentReward();
  ASSERT_TRUE(local);
  ASSERT_EQ(local->rewards.size(), 3u);
  EXPECT_EQ(local->rewards[0].tournamentName, "Cup");
  EXPECT_EQ(local->rewards[0].itemData.ValueItems, std::vector<int32_t>{300});
  EXPECT_EQ(local->rewards[1].itemData.ValueItems, std::vector<int32_t>{10});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(local->rewards[size_t(i)].id, i);
  EXPECT_FALSE(TournamentManager::instance().hasTournament);  // the record is gone

  TournamentManager::instance().Init();  // another login: nothing added twice
  Step(5);
  EXPECT_EQ(TournamentManager::instance().GetLocalTournamentReward()->rewards.size(), 3u);
  TournamentManager::instance().RemoveLocalTournamentById(1);
  local = TournamentManager::instance().GetLocalTournamentReward();
  ASSERT_EQ(local->rewards.size(), 2u);
  EXPECT_EQ(local->rewards[0].id, 0);
  EXPECT_EQ(local->rewards[1].id, 2);
}

// Prizes the device stored but whose removal from the backend did not go through are not taken
// in again at the next login; the removal is tried again.
TEST_F(TournamentFlow, StoredPrizesAreNotAddedTwice) {
  Run();
  TournamentReward prize;
  prize.rewards = {{0, "Cup", {}}};
  prize.rewards[0].itemData.Add(ItemID::coin, 300);
  const std::string text = prize.ToJson().dump();
  {
    admin::EmbeddedAdminBackend op(dir, "op-key");
    ASSERT_TRUE(op.Call("UpdateUserData", Json{{"playerId", host_.id}, {"data", {{"TournamentReward", text}}}}).ok);
  }
  backend->faults()->Set("ExecuteFunction", {FaultOutcome::Fail});
  TournamentManager::instance().Init();
  Step(5);
  EXPECT_FALSE(TournamentManager::instance().GetLocalTournamentReward());  // the read failed: nothing
  backend->faults()->Clear();
  // Read and stored, then the removal fails (the read is on its way before the fault is set).
  TournamentManager::instance().CheckTournamentReward();
  backend->faults()->Set("ExecuteFunction", {FaultOutcome::Fail});
  Step(5);
  ASSERT_EQ(TournamentManager::instance().GetLocalTournamentReward()->rewards.size(), 1u);
  EXPECT_TRUE(Data(host_.id, "TournamentReward"));
  backend->faults()->Clear();
  Restart();
  EXPECT_EQ(TournamentManager::instance().GetLocalTournamentReward()->rewards.size(), 1u);
  EXPECT_FALSE(Data(host_.id, "TournamentReward"));
}

}  // namespace
