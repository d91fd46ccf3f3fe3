// The leaderboard popup over the real game's menu and the local backend: the top rows, the rows
// around a player beyond them, the my-rank row, the own row of a device login, and the rules the
// rows show names and ranks by.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "flow/FlowFixture.h"
#include "online/leaderboard/PopupLeaderboard.h"
#include "server/core/Backend.h"
#include "server/social/SocialGraph.h"

using namespace Morvi::Leaderboard;
using Json = nlohmann::ordered_json;

namespace {

class LeaderboardPopupTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    engine::Device::ForceInternetReachable(true);
    backend = UseLocal<engine::services::GameBackend, engine::services::LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    graph = std::make_unique<server::SocialGraph>(dir + "/social.db");
    Boot("MenuScene");
    StepSeconds(3);
  }
  void TearDown() override {
    engine::Device::ForceInternetReachable(std::nullopt);
    FlowFixture::TearDown();
  }
  // A player straight on the backend with `stars`; the player id.
  std::string Player(const std::string& id, int stars) {
    graph->PutUser(id, "Player " + id);
    server::Backend& b = *backend->backend();
    auto login =
        b.Handle({"LoginWithSocial", "", Json{{"accessToken", graph->IssueToken(id)}, {"createAccount", true}}});
    const std::string session = login.value.value("sessionTicket", "");
    if (stars > 0)
      b.Handle({"UpdatePlayerStatistics", session,
                Json{{"name", "TotalStars"}, {"value", stars}, {"levels", std::vector<int>((stars + 2) / 3, 1)}}});
    return login.value.value("playerId", "");
  }
  PopupLeaderboard* OpenBoard() {
    PopupLeaderboard* popup = nullptr;
    scene()->OpenPopup<PopupLeaderboard>([&](PopupLeaderboard* p) { popup = p; });
    // The my-rank step comes 3 s after the position's answer.
    StepSeconds(PopupLeaderboard::kMyRankWait + 1);
    for (int i = 0; i < 20 * 60 && popup && (popup->Loading() || popup->isLoadPosition); ++i) Step();
    return popup;
  }

  engine::services::LocalGameBackend* backend = nullptr;
  std::unique_ptr<server::SocialGraph> graph;
};

TEST_F(LeaderboardPopupTest, BeyondTheTopHundredTheAroundRowsFollowAndMyRankIsTheRowsRank) {
  for (int i = 0; i < 152; ++i) Player("p" + std::to_string(i), 400 - i);  // at most 3 a level of the set
  // The player of this device at backend position 152: the last of 153.
  const std::string me = Player("me", 10);
  gm()->ETypeLogin = TypeLogin::Facebook;
  gm()->IDPlayFab = me;
  // The device's own session is the one logged in last on the client; log it in through it.
  auto t = engine::services::GameBackend::Get().LoginWithSocialToken(graph->IssueToken("me"), true);
  for (int i = 0; i < 60 && !t->IsDone(); ++i) Step();
  PopupLeaderboard* popup = OpenBoard();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_data.size(), 103u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(popup->_data[size_t(i)]->position, i);
  std::vector<std::string> ranks;
  for (size_t i = 100; i < 103; ++i) ranks.push_back(UserLeaderboard::RankText(popup->_data[i]->position));
  EXPECT_EQ(ranks, (std::vector<std::string>{"151", "152", "153"}));
  EXPECT_EQ(popup->_data[102]->ID, me);
  ASSERT_TRUE(popup->MyRank.IsPresent());
  EXPECT_EQ(popup->MyRank->PositionText(), "153");
  EXPECT_EQ(popup->MineIndex(), 99);
}

TEST_F(LeaderboardPopupTest, ADeviceLoginShowsTheTopRowsThenTheOwnRowWithAQuestionMark) {
  Player("amy", 30);
  Player("zed", 12);
  auto t = engine::services::GameBackend::Get().LoginWithCustomId("device-x", "", true);
  for (int i = 0; i < 60 && !t->IsDone(); ++i) Step();
  gm()->ETypeLogin = TypeLogin::Custom;
  gm()->IDPlayFab = t->result.value("playerId", "");
  PopupLeaderboard* popup = OpenBoard();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_data.size(), 3u);
  EXPECT_EQ(popup->_data[0]->name, "Player amy");
  EXPECT_EQ(popup->_data[1]->name, "Player zed");
  EXPECT_EQ(popup->_data[2]->position, -1);
  EXPECT_EQ(popup->MyRank->PositionText(), "?");
  EXPECT_EQ(popup->MineIndex(), 99);
  // The friends tab needs the social login.
  popup->OnClickFriends();
  EXPECT_FALSE(popup->isVisitFriends);
}

TEST(LeaderboardRowTest, NamesAreShortenedAtThirteenCharacters) {
  struct Case {
    const char* name;
    const char* shown;
  } cases[] = {{"Twelve chars", "Twelve chars"},
               {"Thirteen char", "Thirteen c..."},
               {"Ten chars   and more", "Ten chars..."},
               {"  padded  ", "padded"},
               {"", "id-7"}};
  for (const auto& c : cases) EXPECT_EQ(UserLeaderboardUI::ShortName(c.name, "id-7"), c.shown) << c.name;
}

}  // namespace
