// The star board over the local backend: the fake board of invented opponents, the top and
// around-the-player rows with their ranks, and the star pushes the backend takes or refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/PlayerPrefs.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "engine/services/pump/ServicePump.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/UserProfile.h"
#include "online/services/ServicesFixture.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "server/core/Backend.h"
#include "server/social/SocialGraph.h"

using namespace engine::services;
using namespace Morvi::Leaderboard;
using Json = nlohmann::ordered_json;

namespace {

// Checks the star ranking from two sides: invented opponents that are stored and found again, and
// rows the local backend ranks from accounts made by the tests. Other players are entered directly
// on the server object with sessions of their own, while this device's player goes through the
// client, whose answers arrive as frames are stepped. The board takes the login type and player id
// from the host, so a test sets them after a login, or by hand when it needs no request. Wins must
// be recorded before a push, because the backend checks a higher total against them.
class Host : public LoginHost {
 public:
  TypeLogin LoginType() const override { return type; }
  void SetLoginType(TypeLogin t) override { type = t; }
  std::string BackendPlayerId() const override { return id; }
  void SetBackendPlayerId(const std::string& v) override { id = v; }
  TypeLogin type = TypeLogin::None;
  std::string id;
};

class LeaderboardTest : public online_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ServicePump::Clear();
    LoginHost::current = &host;
    OpenProfile();
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    backend = UseLocal<GameBackend, LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    // Opened on the same file the backend was given, so the tokens issued here are accepted by its
    // social login.
    graph = std::make_unique<server::SocialGraph>(dir + "/social.db");
    boards = LeaderboardManager::instance();
    // The name must match the statistic that Other() writes, or the board would not show those
    // players.
    boards->CreateGlobal("TotalStars");
  }
  // The host is a member of this fixture, so the global pointer to it is cleared before the
  // fixture is destroyed.
  void TearDown() override {
    LoginHost::current = nullptr;
    ServicePump::Clear();
    CurrentUser::SetMain(nullptr);
    ServicesFixture::TearDown();
  }

  std::shared_ptr<GameBackend::Task> Wait(std::shared_ptr<GameBackend::Task> task) {
    // Gives up after 600 frames. A task can be done without having completed, so the check below
    // reports its error; the task is returned even then, and callers may find no result in it.
    for (int i = 0; i < 600 && !task->IsDone(); ++i) Step();
    EXPECT_TRUE(task->IsCompleted()) << task->error;
    return task;
  }
  // The player of this device logs in with the social account `id`.
  void LoginSocial(const std::string& id) {
    graph->PutUser(id, "Name " + id);
    auto t = Wait(GameBackend::Get().LoginWithSocialToken(graph->IssueToken(id), true));
    // The login goes straight to the backend client, without the manager that would otherwise tell
    // the host, so the id and type are filled in here.
    host.id = t->result.value("playerId", "");
    host.type = TypeLogin::Facebook;
  }
  // Another player with a star total of `stars`, straight on the backend.
  std::string Other(const std::string& id, int stars) {
    graph->PutUser(id, "Name " + id);
    server::Backend& b = *backend->backend();
    auto login =
        b.Handle({"LoginWithSocial", "", Json{{"accessToken", graph->IssueToken(id)}, {"createAccount", true}}});
    const std::string session = login.value.value("sessionTicket", "");
    // The total comes with one level of one star for each star claimed: 12 stars send twelve ones,
    // which add up to the value.
    EXPECT_TRUE(b.Handle({"UpdatePlayerStatistics", session,
                          Json{{"name", "TotalStars"}, {"value", stars}, {"levels", std::vector<int>(stars, 1)}}})
                    .ok);
    return login.value.value("playerId", "");
  }
  bool Push(int score) {
    std::optional<bool> ok;
    boards->lbGlobal->PushScore(score, [&](bool v) { ok = v; });
    // The answer may come inside the call or some frames later. A refusal and no answer within 600
    // frames both end as false.
    for (int i = 0; i < 600 && !ok; ++i) Step();
    return ok.value_or(false);
  }
  // Records wins on levels 1 to count and raises the profile's stars to match: four wins of three
  // stars add 12.
  void WinLevels(int count, int starsEach) {
    for (int i = 0; i < count; ++i) LeaderboardApi::AddWin(i + 1);
    ProfileManager::userProfile->SetStarData(ProfileManager::userProfile->StarData() + count * starsEach);
  }

  Host host;
  LocalGameBackend* backend = nullptr;
  std::unique_ptr<server::SocialGraph> graph;
  LeaderboardManager* boards = nullptr;
};

using Opponent = std::tuple<std::string, int, std::string>;
// Leaves out the position and ignores row order, but keeps duplicates, so two boards are equal
// when they hold the same opponents.
std::multiset<Opponent> Opponents(const RowList& rows) {
  std::multiset<Opponent> out;
  for (const auto& r : rows) out.insert({r->name, r->score, r->urlAvatar});
  return out;
}

TEST_F(LeaderboardTest, FakeBoardStandsInUpToLevelTwentyWithoutTheSocialLogin) {
  struct Case {
    int level;
    TypeLogin login;
    bool fake;
  };
  // Level 20 is the last with the invented board and 21 the first without it. The social login
  // switches it off even at level 5, well below that limit.
  for (const Case& c : {Case{20, TypeLogin::Custom, true}, Case{21, TypeLogin::Custom, false},
                        Case{1, TypeLogin::None, true}, Case{5, TypeLogin::Facebook, false}}) {
    ProfileAssistant::UnlockToLevel(c.level);
    host.type = c.login;
    EXPECT_EQ(boards->isFakeLeaderboard(), c.fake) << c.level;
  }
}

TEST_F(LeaderboardTest, FakeBoardKeepsItsTenOpponentsPerPlayerLevel) {
  boards->CreateLeaderboardFake(20);
  const RowList first = boards->ListUserFake;
  ASSERT_EQ(first.size(), 10u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->position, int(i));
    EXPECT_EQ(first[i]->ID, "-1");
    if (i > 0) {
      EXPECT_GE(first[i - 1]->score, first[i]->score);
    }
    EXPECT_GE(first[i]->score, 100);
    // For level 20 the bound is 200000 + 100000 = 300000, itself excluded, while the lowest score
    // of 100 is allowed.
    EXPECT_LT(first[i]->score, 20 * 10000 + 20 * 5000);
  }
  boards->CreateLeaderboardFake(20);
  EXPECT_EQ(Opponents(boards->ListUserFake), Opponents(first));
  // Stored under L = level - 1, slot by slot.
  const int stored = IntProfileData("leaderboard.fakeuser.score.level19_0", -5).Data();
  // The rows are sorted by score, so slot 0 may be at any rank and the whole board is searched for
  // it.
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const auto& r) { return r->score == stored; }));
  boards->CreateLeaderboardFake(21);
  EXPECT_NE(Opponents(boards->ListUserFake), Opponents(first));
}

TEST_F(LeaderboardTest, DeviceLoginLoadsTheTopButNeitherPositionNorPush) {
  Other("zed", 12);
  Other("amy", 30);
  auto login = Wait(GameBackend::Get().LoginWithCustomId("device-1", "", true));
  host.id = login->result.value("playerId", "");
  host.type = TypeLogin::Custom;
  std::vector<std::pair<ETypeLeaderboard, bool>> completions;
  boards->lbGlobal->OnCompleted.Add([&](ETypeLeaderboard k, bool ok) { completions.push_back({k, ok}); });
  boards->LoadGlobal();
  boards->LoadGlobal();  // while one runs: nothing
  // Steps a fixed number of frames instead of stopping at the first completion, so a second one
  // would be caught by the comparison below.
  for (int i = 0; i < 120; ++i) Step();
  ASSERT_EQ(completions, (std::vector<std::pair<ETypeLeaderboard, bool>>{{ETypeLeaderboard::Global, true}}));
  ASSERT_EQ(boards->lbGlobal->ListTopPlayer.size(), 2u);
  // Amy was added last but leads with 30 against 12, so the order comes from the scores.
  EXPECT_EQ(boards->lbGlobal->ListTopPlayer[0]->name, "Name amy");
  EXPECT_EQ(boards->lbGlobal->ListTopPlayer[0]->position, 0);
  EXPECT_FALSE(boards->lbGlobal->isRunning);  // the rows' data were read
  bool answered = false, ok = true;
  boards->lbGlobal->GetPosition([&](std::shared_ptr<RowList> rows, bool success) {
    answered = true;
    ok = success || rows;
  });
  // No frame has been stepped since the request, so the refusal must have been given inside the
  // call. The flag ok starts as true and has to be cleared by the callback.
  EXPECT_TRUE(answered);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(Push(3));
  EXPECT_FALSE(boards->lbGlobal->knownRank);
}

TEST_F(LeaderboardTest, SocialPushIsCheckedAndRanksAreBackendPositionsPlusOne) {
  Other("amy", 30);
  Other("bob", 20);
  LoginSocial("me");
  WinLevels(4, 3);
  // The four wins account for 12 stars, far short of this total.
  EXPECT_FALSE(Push(10000));                            // refused by the backend
  EXPECT_EQ(LeaderboardApi::PendingWins().size(), 4u);  // kept for the next push
  // The 12 stars match the recorded wins. Acceptance uses those wins up, which is why 13 is
  // refused next.
  EXPECT_TRUE(Push(ProfileManager::userProfile->StarData()));
  EXPECT_TRUE(LeaderboardApi::PendingWins().empty());
  EXPECT_FALSE(Push(13));  // a rise with no win since
  std::shared_ptr<RowList> around;
  boards->lbGlobal->GetPosition([&](std::shared_ptr<RowList> rows, bool) { around = rows; });
  for (int i = 0; i < 120 && !around; ++i) Step();
  ASSERT_TRUE(around);
  ASSERT_EQ(around->size(), 3u);
  EXPECT_EQ((*around)[2]->ID, host.id);
  EXPECT_EQ((*around)[2]->position, 2);  // amy 30, bob 20, me 12
  EXPECT_EQ((*around)[2]->score, 12);
  EXPECT_EQ(UserLeaderboard::RankText((*around)[2]->position), "3");
  EXPECT_EQ(boards->lbGlobal->knownRank, 3);
}

TEST_F(LeaderboardTest, RowsFromEntriesAndTheOwnRow) {
  auto row = UserLeaderboard::FromEntry(Json{{"position", 4},
                                             {"value", 17},
                                             {"playerId", "p1"},
                                             {"displayName", "Ann"},
                                             {"avatarUrl", "https://a/1.png"},
                                             {"locations", Json::array({Json{{"countryCode", "VN"}}})}});
  EXPECT_EQ(row->name, "Ann");
  EXPECT_EQ(row->position, 4);
  EXPECT_EQ(row->score, 17);
  EXPECT_EQ(row->ID, "p1");
  EXPECT_EQ(row->urlFlag, std::string(LeaderboardManager::kDefaultFlagBase) + "/VN/flat/64.png");
  ASSERT_TRUE(row->Data);
  // Without a location there is no country to build the address from, so it stays empty.
  EXPECT_TRUE(UserLeaderboard::FromEntry(Json{{"playerId", "p2"}, {"locations", Json::array()}})->urlFlag.empty());
  // An entry that is not an object still gives a row, with an empty id, so one bad entry does not
  // break a list.
  EXPECT_TRUE(UserLeaderboard::FromEntry(Json("junk"))->ID.empty());
  host.id = "mine";
  ProfileManager::userProfile->SetStarData(7);
  auto me = UserLeaderboard::Me();
  // The own row is built from the host and the profile without asking the backend, so its rank is
  // unknown. The -1 marks that and is shown as "?", where adding one would give 0.
  EXPECT_EQ(me->position, -1);
  EXPECT_EQ(me->score, 7);
  EXPECT_EQ(me->ID, "mine");
  EXPECT_EQ(UserLeaderboard::RankText(me->position), "?");
}

}  // namespace
