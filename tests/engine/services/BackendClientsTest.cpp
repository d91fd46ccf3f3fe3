// The local game backend and social network clients: the backend's rules reached through the
// client's requests, the session kept inside the client, the saved social login across runs, the
// tokens the backend verifies, and every call answered through the pump as the fault table says.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/World.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"
#include "engine/services/social/LocalSocialNetwork.h"
#include "support/TestWorld.h"

using namespace engine::services;
using Json = nlohmann::ordered_json;

namespace {

// The tests share nothing but the files under `dir`, so a second client built on those files
// stands for the game started again. The pump and the network switch are static and outlive a
// test, so both are reset before and after each one. A test that fails while offline then can't
// upset the next.
class BackendClientsTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ServicePump::Clear();
    Network::SetOnline(true);
    // The running test's name is part of the folder name, which keeps one test's accounts and
    // saved logins out of another's.
    dir = morvi_test::TempDir(std::string("clients-") + testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    Network::SetOnline(true);
    ServicePump::Clear();
    WorldTest::TearDown();
  }
  // A client as a new run makes it, on the test's files.
  std::unique_ptr<LocalGameBackend> NewBackend() const {
    auto b = std::make_unique<LocalGameBackend>();
    // The second path is the same social.db that NewSocial writes. The backend can check a social
    // token only because both clients look at this one file.
    b->SetFiles(dir + "/backend.db", dir + "/social.db");
    return b;
  }
  // `device` picks only the saved-login file. The social network's database is common to all
  // devices, so two clients with different names see the same users but hold separate logins.
  std::unique_ptr<LocalSocialNetwork> NewSocial(const std::string& device = "a") const {
    auto s = std::make_unique<LocalSocialNetwork>();
    s->SetFiles(dir + "/social.db", dir + "/" + device + "-login.json");
    return s;
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(1.f / 60.f);
  }
  // Waits at most five frames and returns the task whether or not it was answered. A request that
  // gets no answer therefore shows up as a failed expectation in the test, not as an endless loop.
  template <class T>
  static T Answered(T task) {
    for (int i = 0; i < 5 && !task->IsDone(); ++i) Step();
    return task;
  }
  // Turns the callback into a return value by stepping frames until it has run. If five frames
  // bring no reply, the caller gets one with the error "no answer", so checks on `error` fail with
  // a readable message.
  static SocialReply LogIn(LocalSocialNetwork& social) {
    std::optional<SocialReply> got;
    social.LogInWithReadPermissions({"public_profile", "email"}, [&](const SocialReply& r) { got = r; });
    for (int i = 0; i < 5 && !got; ++i) Step();
    if (got) return *got;
    SocialReply none;
    none.error = "no answer";
    return none;
  }
  static SocialReply Graph(LocalSocialNetwork& social, const std::string& query) {
    std::optional<SocialReply> got;
    social.GraphGet(query, [&](const SocialReply& r) { got = r; });
    for (int i = 0; i < 5 && !got; ++i) Step();
    if (got) return *got;
    SocialReply none;
    none.error = "no answer";
    return none;
  }
  std::string dir;
};

TEST_F(BackendClientsTest, DeviceLoginKeepsTheSessionInsideAndNeedsTheSecretAfterwards) {
  auto client = NewBackend();
  auto before = Answered(client->GetUserData("anyone", std::nullopt));
  EXPECT_TRUE(before->IsFaulted());
  EXPECT_EQ(before->error, "NotLoggedIn");

  // An unknown device id with an empty secret makes a new account. The answer carries the secret
  // that later logins of this device must present.
  auto first = Answered(client->LoginWithCustomId("device-1", "", true));
  ASSERT_TRUE(first->IsCompleted()) << first->error;
  const std::string id = first->result.value("playerId", "");
  const std::string secret = first->result.value("secret", "");
  EXPECT_FALSE(id.empty());
  EXPECT_FALSE(secret.empty());
  // The caller never sees the session ticket. HasSession is how the test learns that the client
  // kept one.
  EXPECT_FALSE(first->result.contains("sessionTicket"));
  EXPECT_TRUE(client->HasSession());
  auto write = Answered(client->UpdateUserData({{"Level_Max", "4"}}));
  EXPECT_TRUE(write->IsCompleted()) << write->error;

  // The next run: the device id alone does not log in; with the secret it is the same account.
  auto next = NewBackend();
  auto bare = Answered(next->LoginWithCustomId("device-1", "", true));
  EXPECT_EQ(bare->error, "LoginFailed");
  EXPECT_FALSE(next->HasSession());
  auto keyed = Answered(next->LoginWithCustomId("device-1", secret, true));
  ASSERT_TRUE(keyed->IsCompleted());
  EXPECT_EQ(keyed->result.value("playerId", ""), id);
  // The secret comes only with the new account, not with later logins, so a caller that doesn't
  // store it at once can't log in with this device id again.
  EXPECT_FALSE(keyed->result.contains("secret"));
  auto read = Answered(next->GetUserData(id, std::nullopt));
  EXPECT_EQ(read->result["data"].value("Level_Max", ""), "4");
  // The account and its data stay in the backend. Only this client's session goes, and the same
  // read that just worked is refused as it was before any login.
  next->ForgetSession();
  EXPECT_EQ(Answered(next->GetUserData(id, std::nullopt))->error, "NotLoggedIn");
}

TEST_F(BackendClientsTest, TheFaultTableDecidesWhetherARequestReachesTheBackend) {
  struct Case {
    const char* name;
    Fault fault;
    bool online;
    TaskState state;
    const char* error;
  };
  const Case cases[] = {
      {"ok", {}, true, TaskState::Completed, ""},
      {"fail", {FaultOutcome::Fail, 0}, true, TaskState::Failed, "failed"},
      {"cancel", {FaultOutcome::Cancel, 0}, true, TaskState::Cancelled, "cancelled"},
      {"throttle", {FaultOutcome::Throttle, 0}, true, TaskState::Failed, "throttled"},
      {"offline", {}, false, TaskState::Failed, "not connected"},
      {"never", {FaultOutcome::Never, 0}, true, TaskState::Running, ""},
  };
  for (const Case& c : cases) {
    auto client = NewBackend();
    // The table is looked up by the request's name, which ends in a capital "ID" unlike the C++
    // method. A key that matches no request leaves the call without a fault, and the failing rows
    // would then complete.
    client->faults()->Set("LoginWithCustomID", c.fault);
    Network::SetOnline(c.online);
    // The rows share one database, so each uses its own device id. A repeated id without its
    // secret would be refused for a reason that has nothing to do with the fault.
    auto task = client->LoginWithCustomId(std::string("dev-") + c.name, "", true);
    // An answer without a delay comes in the first frame. After four, a task that is still running
    // is one that was dropped.
    Step(4);
    EXPECT_EQ(task->state, c.state) << c.name;
    EXPECT_EQ(task->error, c.error) << c.name;
    // Only an answered request reached the backend.
    EXPECT_EQ(client->Handled().size(), c.state == TaskState::Completed ? 1u : 0u) << c.name;
    Network::SetOnline(true);
  }
  // A delay answers that many frames later, and never inside the call.
  auto client = NewBackend();
  // "*" covers every request that has no entry of its own. With a delay of 0 the answer comes in
  // the first step, so with 3 it comes in the fourth: three steps leave the task open and one more
  // completes it.
  client->faults()->Set("*", {FaultOutcome::Delay, 3});
  auto task = client->LoginWithCustomId("dev-delay", "", true);
  EXPECT_FALSE(task->IsDone());
  Step(3);
  EXPECT_FALSE(task->IsDone());
  Step();
  EXPECT_TRUE(task->IsCompleted());
}

TEST_F(BackendClientsTest, SavedSocialLoginAndTokensTheBackendVerifies) {
  auto social = NewSocial();
  // This makes the user known to the network but logs nobody in; that takes the dialog.
  ASSERT_TRUE(social->SetUser("ann", "Ann"));
  EXPECT_FALSE(social->IsLoggedIn());
  SocialReply reply = LogIn(*social);
  ASSERT_TRUE(reply.error.empty() && !reply.cancelled) << reply.error;
  EXPECT_EQ(reply.data.value("user_id", ""), "ann");
  const std::string token = social->AccessToken();
  ASSERT_FALSE(token.empty());
  // The raw reply text must not hold the token, which is to be had only through AccessToken.
  EXPECT_EQ(reply.raw.find(token), std::string::npos);
  // The saved login is the user's own file.
  const auto perms = std::filesystem::status(dir + "/a-login.json").permissions();
  // The mask keeps just the group and other bits, so a result of none means that only the owner
  // has access to the file.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  // The next run finds the saved login without a dialog, and the backend takes its token.
  auto again = NewSocial();
  EXPECT_TRUE(again->IsLoggedIn());
  // The token is the one issued in the first run, read back from the file. The login count stays
  // at zero because this client ran no login itself.
  EXPECT_EQ(again->AccessToken(), token);
  EXPECT_EQ(again->logins, 0);
  auto backend = NewBackend();
  auto login = Answered(backend->LoginWithSocialToken(again->AccessToken(), true));
  ASSERT_TRUE(login->IsCompleted()) << login->error;
  EXPECT_EQ(Answered(backend->LoginWithSocialToken("made-up", true))->error, "LoginFailed");

  // Logout revokes the token and forgets the saved login.
  again->LogOut();
  EXPECT_FALSE(again->IsLoggedIn());
  EXPECT_FALSE(NewSocial()->IsLoggedIn());
  // A fresh backend is given the copy of the token taken before the logout. Its refusal shows that
  // the token was revoked in the shared database and not merely dropped from the login file.
  EXPECT_EQ(Answered(NewBackend()->LoginWithSocialToken(token, true))->error, "LoginFailed");
}

TEST_F(BackendClientsTest, TheLoginDialogEndsAsTheScriptSays) {
  struct Case {
    const char* word;
    bool cancelled;
    bool error;
  };
  for (const Case& c : {Case{"cancel", true, false}, Case{"error", false, true}}) {
    auto social = NewSocial(c.word);
    // OutcomeNamed returns an empty optional for a word it doesn't know, so it may be dereferenced
    // here only because both words are known ones.
    social->SetNextLogin(*LocalSocialNetwork::OutcomeNamed(c.word));
    SocialReply r = LogIn(*social);
    // Cancelling is not an error: `cancelled` is set and `error` stays empty. Code that handles a
    // reply has to look at both.
    EXPECT_EQ(r.cancelled, c.cancelled) << c.word;
    EXPECT_EQ(!r.error.empty(), c.error) << c.word;
    EXPECT_FALSE(social->IsLoggedIn()) << c.word;
    // The outcome holds for one dialog: the next one goes through.
    EXPECT_TRUE(LogIn(*social).error.empty()) << c.word;
    EXPECT_TRUE(social->IsLoggedIn()) << c.word;
  }
  EXPECT_FALSE(LocalSocialNetwork::OutcomeNamed("maybe"));
  // With the network off the dialog fails.
  auto social = NewSocial("offline");
  Network::SetOnline(false);
  EXPECT_EQ(LogIn(*social).error, "not connected");
  EXPECT_FALSE(social->IsLoggedIn());
}

TEST_F(BackendClientsTest, GraphAnswersAndTheAppRequestReply) {
  auto social = NewSocial();
  ASSERT_TRUE(social->SetUser("ann", "Ann"));
  ASSERT_TRUE(social->AddFriend("bob", "Bob"));
  ASSERT_TRUE(social->AddFriend("cid", "Cid"));
  EXPECT_FALSE(Graph(*social, "/me").error.empty());  // nobody logged in yet
  LogIn(*social);
  SocialReply me = Graph(*social, "/me");
  EXPECT_EQ(me.data.value("name", ""), "Ann");
  // A query works with or without its leading slash, and the picture's address comes nested under
  // picture and data.
  SocialReply pic = Graph(*social, "me?fields=id,name,picture.height(256)");
  const std::string url = pic.data["picture"]["data"].value("url", "");
  EXPECT_FALSE(url.empty());
  EXPECT_EQ(Graph(*social, "/bob").data.value("name", ""), "Bob");
  EXPECT_FALSE(Graph(*social, "/bob/picture?type=square&height=64&width=64").data["data"].empty());
  EXPECT_FALSE(Graph(*social, "/nobody").error.empty());

  std::optional<SocialReply> invite;
  social->AppRequest("message", "Title", "", [&](const SocialReply& r) { invite = r; });
  Step(2);
  ASSERT_TRUE(invite);
  // The parts of the invitation's reply are read from the raw text. Its "to" is one string with
  // the friends' ids joined by commas, not a JSON array.
  const Json raw = Json::parse(invite->raw);
  EXPECT_EQ(raw.value("to", ""), "bob,cid");
  EXPECT_TRUE(raw.contains("request"));
  EXPECT_TRUE(raw.contains("callback_id"));
}

}  // namespace
