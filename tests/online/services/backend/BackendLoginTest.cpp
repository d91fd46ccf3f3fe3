// The start-up login and the backend session: device login with the secret the backend made,
// the saved social login, logout, the player's data and lives sent to friends, all through the
// local backend and social network on the test's own files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Device.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "engine/services/pump/ServicePump.h"
#include "engine/services/social/LocalSocialNetwork.h"
#include "kit/profile/UserProfile.h"
#include "online/services/ServicesFixture.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayFabApiWrappers.h"
#include "online/services/backend/PlayfabManager.h"
#include "server/core/Backend.h"
#include "server/social/SocialGraph.h"

using namespace engine::services;
using Json = nlohmann::ordered_json;

namespace {

// Runs the device and social logins against a local backend and social network that keep their
// files in the test's directory, with a host that holds the login type and player id in plain
// fields. Boot() starts the login and steps frames so its callbacks can run; the tests then
// compare the host, the profile, the operations the backend handled and the data it stored.
// Restart() drops the world and the clients but keeps the files and preferences, so it shows what
// the next run would find. The host must be installed and the profile opened before Boot(), which
// SetUp() takes care of.
class HostForTest : public LoginHost {
 public:
  TypeLogin LoginType() const override { return type; }
  void SetLoginType(TypeLogin t) override { type = t; }
  std::string BackendPlayerId() const override { return id; }
  void SetBackendPlayerId(const std::string& v) override { id = v; }
  void FriendListLoaded() override { ++friendLoads; }
  TypeLogin type = TypeLogin::None;
  std::string id;
  int friendLoads = 0;
};

class BackendLoginTest : public online_test::ServicesFixture {
 protected:
  // The base set-up comes first because UseClients() builds its paths from the fixture's
  // directory. LoginHost::current then points at a member of this fixture, so the pointer must not
  // outlive the test.
  void SetUp() override {
    ServicesFixture::SetUp();
    ServicePump::Clear();
    LoginHost::current = &host_;
    OpenProfile();
    UseClients();
    CaptureLog();
  }
  // The host pointer and the queued callbacks are dropped before the base tears down, since the
  // callbacks the tests pass in capture locals and the fixture itself.
  void TearDown() override {
    LoginHost::current = nullptr;
    ServicePump::Clear();
    ServicesFixture::TearDown();
  }
  // The clients of a new run (no backend session), on the test's files.
  void UseClients() {
    // Both raw pointers are taken anew with each set of clients, so a copy held from before a
    // restart must not be used. The two clients share social.db, which lets the backend recognise
    // the tokens the social network issues.
    backend = UseLocal<GameBackend, LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    // The lambda reads the field at each call, so a test moves the backend to the next day by
    // adding one to day, without installing the clients again.
    backend->SetToday([this] { return day; });
    social = UseLocal<SocialNetwork, LocalSocialNetwork>();
    social->SetFiles(dir + "/social.db", dir + "/social_login.json");
    social->SetUser("ann", "Ann");
  }
  // What the boot and the splash screen do for the login.
  void Boot() {
    // Each Boot() takes a new pointer here because Restart() clears the world the earlier
    // component lived in.
    pm = FirebaseAnalyticsManager::ServicesObject()->AddComponent<PlayfabManager>();
    FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance();
    // The listener is added before OnInit() so that a login from the saved account cannot finish
    // unheard.
    fb->OnLoginFB.Add([this](bool isAuto) { autoLogins.push_back(isAuto); });
    fb->OnInit();
    Step(10);
  }
  // The preferences are saved before the world goes, and the profile is closed and opened again so
  // that it is read from its store. The host starts over at None, so a login type seen afterwards
  // comes from the new run. New clients must be in place before Boot() sends its first request.
  void Restart() {
    engine::PlayerPrefs::Save();
    engine::World::Get().Clear();
    ServicePump::Clear();
    ProfileManager::Close();
    OpenProfile();
    host_ = HostForTest();
    autoLogins.clear();
    UseClients();
    Boot();
  }
  // A friend of ann with a backend account of its own; its backend player id.
  std::string Friend(const std::string& id) {
    // Writes to the social file and asks the backend directly, so no frames are needed and the
    // player's own session is not involved. Call it before SocialStart(), whose login loads the
    // friends list. The result is an empty string if the backend gives no player id.
    server::SocialGraph graph(dir + "/social.db");
    graph.PutUser(id, id);
    const std::string token = graph.IssueToken(id);
    social->AddFriend(id, id);
    server::Answer a = backend->backend()->Handle(
        server::Request{"LoginWithSocial", "", Json{{"accessToken", token}, {"createAccount", true}}});
    return a.value.value("playerId", "");
  }
  // Reads the storage beneath the backend's requests, so it works for any player without a
  // session; an empty optional means the key is not stored.
  std::optional<std::string> Data(const std::string& player, const std::string& key) {
    return backend->backend()->storage().DataValue(player, key);
  }
  bool Reached(const std::string& op) const {
    const auto& h = backend->Handled();
    return std::find(h.begin(), h.end(), op) != h.end();
  }
  std::pair<bool, std::string> SendLife(const std::string& to) {
    std::optional<std::pair<bool, std::string>> got;
    pm->OnSendLifeToFriend(to, [&](bool ok, const std::string& m) { got = std::make_pair(ok, m); });
    // A refusal made on the device can answer inside the call, and then no frame is stepped. After
    // five silent frames the result is "no answer", which keeps silence apart from a refusal with
    // its own message.
    for (int i = 0; i < 5 && !got; ++i) Step();
    return got.value_or(std::make_pair(false, std::string("no answer")));
  }
  // Logged in with the social account through a saved login.
  void SocialStart() {
    std::optional<SocialReply> r;
    // This first login only leaves a saved one behind. The restart then drops the client that made
    // it, so the login under test is the one Boot() performs from the file.
    social->LogInWithReadPermissions(PlayfabManager::PERMISSIONS, [&](const SocialReply& x) { r = x; });
    Step(2);
    ASSERT_TRUE(r && r->error.empty());
    Restart();
    ASSERT_EQ(host_.type, TypeLogin::Facebook);
  }
  void ExpectNothingSecretLogged() {
    const std::string secret = ProfileManager::userProfile->BackendSecret();
    for (const std::string& line : logged) {
      // An empty string is found at position 0 of every line, so without this guard a run that has
      // no secret would fail on each line logged.
      if (!secret.empty()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
      }
      if (!social->AccessToken().empty()) {
        EXPECT_EQ(line.find(social->AccessToken()), std::string::npos) << line;
      }
      EXPECT_EQ(line.find(server::SocialGraph::PictureUrl("ann")), std::string::npos) << line;
      EXPECT_EQ(line.find("user_id"), std::string::npos) << line;
    }
  }

  HostForTest host_;
  LocalGameBackend* backend = nullptr;
  LocalSocialNetwork* social = nullptr;
  PlayfabManager* pm = nullptr;
  std::vector<bool> autoLogins;
  // No test depends on the number itself, only on its going up by one.
  int64_t day = 20000;
};

TEST_F(BackendLoginTest, FirstRunWithNetworkLogsInWithTheDeviceAndWritesLevelMax) {
  Boot();
  EXPECT_EQ(host_.type, TypeLogin::Custom);
  ASSERT_FALSE(host_.id.empty());
  EXPECT_EQ(Data(host_.id, "Level_Max"), "0");
  // Both directions are checked: the player's data was read after the login, and the device's
  // values were written.
  EXPECT_TRUE(pm->_UserData->isReaded);
  EXPECT_TRUE(pm->_UserData->isWrited);
  EXPECT_TRUE(pm->_UserData->ListFriends.empty());  // a device login loads no friends
  EXPECT_FALSE(Reached("GetFriendsList"));
  const std::string secret = ProfileManager::userProfile->BackendSecret();
  EXPECT_FALSE(secret.empty());
  ExpectNothingSecretLogged();
  // The next start logs in to the same account with the kept secret.
  const std::string id = host_.id;
  Restart();
  EXPECT_EQ(host_.type, TypeLogin::Custom);
  EXPECT_EQ(host_.id, id);
  // The same secret together with the same id shows that the stored one was accepted, with no new
  // account made and no new secret issued.
  EXPECT_EQ(ProfileManager::userProfile->BackendSecret(), secret);
}

TEST_F(BackendLoginTest, WithoutNetworkTheLoginIsNoInternetAndNothingElseIsAsked) {
  Network::SetOnline(false);
  Boot();
  EXPECT_EQ(host_.type, TypeLogin::NoInternet);
  EXPECT_TRUE(host_.id.empty());
  // An empty list means the login stopped before sending anything, which a request that was sent
  // and failed would not show.
  EXPECT_TRUE(backend->Handled().empty());
  EXPECT_TRUE(Logged("Can Not Login To PlayFab"));
}

TEST_F(BackendLoginTest, SavedSocialLoginLogsInWithoutADialog) {
  SocialStart();
  // The counter belongs to the client made by the restart, so the login with which SocialStart()
  // prepared the file is not in it.
  EXPECT_EQ(social->logins, 0);
  // The single entry shows that listeners were told once, and true marks the login as automatic.
  EXPECT_EQ(autoLogins, std::vector<bool>{true});
  EXPECT_FALSE(Reached("LoginWithCustomID"));
  FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance();
  EXPECT_EQ(host_.id, fb->PlayFabUserId);
  EXPECT_EQ(fb->FacebookUserName, "Ann");
  EXPECT_EQ(ProfileManager::userProfile->NameFacebook(), "Ann");
  EXPECT_EQ(ProfileManager::userProfile->UrlAvatarFacebook(), server::SocialGraph::PictureUrl("ann"));
  // The backend has the display name and the picture address.
  auto account = backend->backend()->storage().AccountById(host_.id);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->displayName, "Ann");
  EXPECT_EQ(account->avatarUrl, server::SocialGraph::PictureUrl("ann"));
  EXPECT_TRUE(Reached("GetFriendsList"));
  ExpectNothingSecretLogged();
}

TEST_F(BackendLoginTest, SavedSocialLoginWhoseBackendLoginFailsStaysNoneWithoutDeviceLogin) {
  std::optional<SocialReply> r;
  social->LogInWithReadPermissions(PlayfabManager::PERMISSIONS, [&](const SocialReply& x) { r = x; });
  Step(2);
  // The restart is spelled out because the fault has to be set after the new clients exist and
  // before Boot() uses them. The host needs no reset, as nothing has booted yet and its type is
  // still None.
  engine::PlayerPrefs::Save();
  engine::World::Get().Clear();
  ServicePump::Clear();
  UseClients();
  backend->faults()->Set("LoginWithSocial", {FaultOutcome::Fail, 0});
  Boot();
  // The extra frames give a fallback to the device login time to appear, so its absence below
  // means something.
  Step(30);
  EXPECT_EQ(host_.type, TypeLogin::None);
  EXPECT_FALSE(Reached("LoginWithCustomID"));
  EXPECT_TRUE(autoLogins.empty());
  EXPECT_TRUE(Logged("PlayFabErrorCallback => failed"));
  // A later backend login by token ends the wait.
  backend->faults()->Clear();
  FBAndPlayfabMgr::instance()->LogOnPlayFab();
  Step(5);
  EXPECT_EQ(host_.type, TypeLogin::Facebook);
}

TEST_F(BackendLoginTest, LogoutThenDeviceLoginForgetsTheSocialAccountButTheStoredName) {
  SocialStart();
  const std::string socialAccount = host_.id;
  FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance();
  fb->LogOutFacebook();
  bool refreshed = false;
  pm->LoginCustom([&] { refreshed = true; });
  Step(5);
  EXPECT_TRUE(refreshed);
  EXPECT_EQ(host_.type, TypeLogin::Custom);
  // The device has an account of its own on the backend, so leaving the social one must change the
  // player id.
  EXPECT_NE(host_.id, socialAccount);
  EXPECT_TRUE(fb->FacebookUserName.empty());
  EXPECT_TRUE(fb->PlayFabUserId.empty());
  EXPECT_TRUE(fb->FacebookUserId.empty());
  EXPECT_TRUE(fb->currentAvatarUrl.empty());
  EXPECT_EQ(ProfileManager::userProfile->NameFacebook(), "Ann");
  EXPECT_TRUE(ProfileManager::userProfile->UrlAvatarFacebook().empty());
  EXPECT_FALSE(social->IsLoggedIn());
}

TEST_F(BackendLoginTest, FiveLivesADayOncePerFriend) {
  std::vector<std::string> friends;
  for (int i = 1; i <= 7; ++i) friends.push_back(Friend("f" + std::to_string(i)));
  SocialStart();
  // Only the first five rows get a life, so friends[0] and friends[1], whose stored lists are
  // checked below, must be among them.
  ASSERT_EQ(pm->_UserData->ListFriends.size(), 7u);
  EXPECT_GE(host_.friendLoads, 1);
  // The second friend already holds two senders.
  backend->backend()->storage().SetData(friends[1], "Free_Lives_From_Friends", "x1,x2");
  std::vector<std::pair<bool, std::string>> got;
  for (const FriendData& f : pm->_UserData->ListFriends) {
    std::optional<std::pair<bool, std::string>> r;
    f.OnSendLifeToThis([&](bool ok, const std::string& m) { r = std::make_pair(ok, m); });
    Step(3);
    got.push_back(r.value_or(std::make_pair(false, std::string("no answer"))));
  }
  // The rows are sent to in turn, so the limit of five falls between index 4 and index 5.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], std::make_pair(true, std::string())) << i;
  for (int i = 5; i < 7; ++i)
    EXPECT_EQ(got[i], std::make_pair(false, std::string(PlayfabManager::kSendLimitMessage))) << i;
  EXPECT_EQ(Data(friends[0], "Free_Lives_From_Friends"), host_.id);
  // The sender is appended to the comma-separated list: "x1,x2" becomes "x1,x2," followed by the
  // player's id, and the earlier senders stay.
  EXPECT_EQ(Data(friends[1], "Free_Lives_From_Friends"), "x1,x2," + host_.id);
  EXPECT_TRUE(pm->_UserData->ListFriends[0].isReceivedLife());
  EXPECT_FALSE(pm->_UserData->ListFriends[5].isReceivedLife());
  // The backend keeps the same limits when the device's list is gone.
  engine::PlayerPrefs::DeleteKey(kSentLivesPref);
  // This friend has received nothing today, so the refusal comes from the daily limit and not from
  // the rule of one life per friend.
  EXPECT_EQ(SendLife(friends[5]), std::make_pair(false, std::string(PlayfabManager::kSendLimitMessage)));
  // The next day: a second send to the same friend is refused by the device, then by the backend.
  ++day;
  // The first life is still in this friend's list, yet a second is accepted: the rule goes by the
  // day of sending, not by what the list holds.
  EXPECT_EQ(SendLife(friends[0]), std::make_pair(true, std::string()));
  EXPECT_EQ(SendLife(friends[0]), std::make_pair(false, std::string(PlayfabManager::kSentTodayMessage)));
  engine::PlayerPrefs::DeleteKey(kSentLivesPref);
  EXPECT_EQ(SendLife(friends[0]), std::make_pair(false, std::string(PlayfabManager::kSentTodayMessage)));
  // A stranger gets nothing.
  EXPECT_EQ(SendLife("no-such-player"), std::make_pair(false, std::string(PlayfabManager::kSendFailedMessage)));
}

TEST_F(BackendLoginTest, ClaimingAFriendLifeKeepsTheOthersAndLateSends) {
  const std::string bob = Friend("bob"), cid = Friend("cid");
  SocialStart();
  const std::string me = host_.id;
  backend->backend()->storage().SetData(me, "Free_Lives_From_Friends", bob + "," + cid + "," + bob);
  std::optional<bool> loaded;
  pm->OnLoadMyData([&](bool ok) { loaded = ok; });
  Step(3);
  ASSERT_EQ(loaded, true);
  // Every entry of the claimed friend goes, not just the first: "bob,cid,bob" leaves "cid".
  EXPECT_EQ(pm->_UserData->RemoveLife(bob), cid);
  // A send that arrives before the claim is answered is kept.
  std::optional<bool> claimed;
  pm->ClaimLifeFrom(bob, [&](bool ok) { claimed = ok; });
  // Written between the request and the frames that answer it. The backend must remove bob from
  // the list as it stands by then, giving "cid,dan"; writing back a list worked out from the data
  // loaded earlier would give "cid" and lose dan's life.
  backend->backend()->storage().SetData(me, "Free_Lives_From_Friends", bob + "," + cid + "," + bob + ",dan");
  Step(3);
  EXPECT_EQ(claimed, true);
  EXPECT_EQ(pm->_UserData->LifeFromFriends, cid + ",dan");
  EXPECT_EQ(Data(me, "Free_Lives_From_Friends"), cid + ",dan");
  // A player cannot write the list whole.
  std::optional<bool> written;
  pm->CustomMyData("Free_Lives_From_Friends", "", [&](bool ok) { written = ok; });
  Step(3);
  // The optional tells a refusal from silence: false is an answer, while an empty value would mean
  // that none came.
  EXPECT_EQ(written, false);
}

TEST_F(BackendLoginTest, ServerRequestsActOnlyForTheCaller) {
  const std::string bob = Friend("bob");
  backend->backend()->storage().SetData(bob, "TournamentReward", "{}");
  Boot();
  const std::string me = host_.id;
  backend->backend()->storage().SetData(me, "TournamentReward", R"({"rewards":[]})");
  std::vector<std::string> got;
  PlayFabServerApiWrapper::GetUserData(
      me, {"TournamentReward"},
      [&](const auto& data, const std::string&) { got.push_back("own " + data.at("TournamentReward")); },
      [&](const std::string& e) { got.push_back("own failed " + e); });
  PlayFabServerApiWrapper::GetUserData(
      bob, {"TournamentReward"}, [&](const auto&, const std::string&) { got.push_back("other read"); },
      [&](const std::string& e) { got.push_back("other " + e); });
  bool removed = false, wroteOther = false;
  // An empty optional as the value asks for the key to be deleted. No failure callback is passed,
  // so a refusal shows only in the flag staying false and in bob's data being unchanged.
  PlayFabServerApiWrapper::UpdateUserData(bob, {{"TournamentReward", std::nullopt}}, [&] { wroteOther = true; });
  PlayFabServerApiWrapper::UpdateUserData(me, {{"TournamentReward", std::nullopt}}, [&] { removed = true; });
  bool created = false;
  PlayFabGroupApiWrapper::CreateGroup("t1", [&](const Json&) { created = true; });
  Step(4);
  // Comparing the whole vector also checks that each request was answered once and in the order
  // sent.
  EXPECT_EQ(got, (std::vector<std::string>{"own {\"rewards\":[]}", "other NotAllowed"}));
  EXPECT_TRUE(removed);
  EXPECT_FALSE(Data(me, "TournamentReward"));
  EXPECT_FALSE(wroteOther);
  EXPECT_EQ(Data(bob, "TournamentReward"), "{}");
  EXPECT_FALSE(created);  // the game holds no operator credential
}

TEST(UserDataTest, MirrorAndRemoveLife) {
  UserData d;
  // With no entries at all, the level falls back to "1" and the lives to an empty list, and the
  // data still counts as read.
  d.ToObject({});
  EXPECT_EQ(d.LevelMax, "1");
  EXPECT_EQ(d.LifeFromFriends, "");
  EXPECT_TRUE(d.isReaded);
  d.ToDictionaryFromDataCurrent();
  EXPECT_EQ(d.Data.at("Level_Max"), "1");
  struct Case {
    const char* list;
    const char* id;
    const char* left;
  };
  // The third list becomes empty when its only entry goes. In "a, ,b" the id c is not present, yet
  // the blank entry is dropped, so the list is tidied even when nothing matches.
  for (const Case& c : {Case{"a,b", "b", "a"}, Case{"a,b,a", "a", "b"}, Case{"a", "a", ""}, Case{"a, ,b", "c", "a,b"},
                        Case{"", "a", ""}}) {
    d.LifeFromFriends = c.list;
    EXPECT_EQ(d.RemoveLife(c.id), c.left) << c.list << " - " << c.id;
  }
}

}  // namespace
