/*
 * Runs one set of behaviour tests against the backend, once for each parameter the suite is given;
 * a parameter supplies a storage factory and says whether requests go over HTTP. SetUp builds a
 * fresh world in a temporary folder, the tests log players in and send requests, and TearDown
 * takes the world apart in reverse. Requests funnel through Call, which picks the in-process
 * backend or the HTTP client, so a test body never needs to know which one answers. Operator and
 * Server wrap Call for operator requests and for the trusted function. Tests also look straight
 * into the shared storage, and move the shared day counter to reach the next day.
 */
#include "tests/server/BackendBehaviour.h"

#include <algorithm>

#include "engine/services/backend/BackendHttp.h"
#include "server/core/Secrets.h"

namespace server::testing {

namespace fs = std::filesystem;

// Builds storage and social graph first because the backend is handed references to both. The
// in-process backend is made even for an HTTP parameter, but Call then leaves it unused.
void BackendBehaviour::SetUp() {
  // The random suffix keeps tests that run at the same time, or a folder left by an earlier run,
  // from sharing files.
  folder = fs::path(::testing::TempDir()) / ("backend-" + RandomHex(6));
  fs::create_directories(folder);
  storage = GetParam().make(folder);
  graph = std::make_unique<SocialGraph>((folder / "social.db").string());
  BackendSettings settings;
  settings.titleId = "T1";
  settings.operatorCredential = kOperatorKey;
  settings.starStatistic = "Stars";
  // The clock is a lambda over the fixture's day, so a test that increments day changes the date
  // for a backend that is already running.
  backend = std::make_unique<Backend>(*storage, graph.get(), settings, [this] { return day; });
  if (GetParam().overHttp) {
    HttpServerOptions options;
    // Port 0 asks the system for a free port, so parallel runs don't collide. The real number
    // exists only after Bind, which is why the url is built below it from BoundPort.
    options.port = 0;
    options.workers = 2;
    auto make = GetParam().make;
    // The server gets a factory instead of the fixture's storage object. It opens the same folder,
    // which is what lets tests check the server's writes through storage. The folder and factory
    // are captured by copy, while graph is a plain pointer and must outlive the server.
    http = std::make_unique<BackendHttpServer>(
        options, settings, [make, f = folder] { return make(f); }, graph.get(), [this] { return day; });
    std::string error;
    // A failed bind leaves SetUp here with http set but no thread started; TearDown still runs and
    // has to cope with that state.
    ASSERT_TRUE(http->Bind(&error)) << error;
    url = "http://127.0.0.1:" + std::to_string(http->BoundPort());
    // Serving gets its own thread so that the test body can go on to send requests; TearDown ends
    // it with Stop and a join.
    serving = std::thread([this] { http->Serve(); });
  }
}

// Order matters: the users go before what they use. The server and the backend hold pointers to
// graph, and the backend a reference to storage, so both are gone before those two are freed, and
// the folder is deleted last.
void BackendBehaviour::TearDown() {
  if (http) {
    http->Stop();
    // The thread must be joined before the server object it runs in is destroyed. The joinable
    // check covers a SetUp that stopped at Bind, where joining an unstarted thread would throw.
    if (serving.joinable()) serving.join();
    http.reset();
  }
  backend.reset();
  graph.reset();
  storage.reset();
  // With an error code, remove_all reports a failed deletion here instead of throwing, so leftover
  // files don't fail a test.
  std::error_code ec;
  fs::remove_all(folder, ec);
}

// Single path for requests in both modes. Request takes the operation first and the session
// second, the reverse of this method's parameters. An empty session means not logged in, as the
// logins and operator requests use it.
Answer BackendBehaviour::Call(const std::string& session, const std::string& op, Json args) {
  Request request{op, session, std::move(args)};
  if (http) return engine::services::BackendHttp(url).Post("/v1/backend", request);
  return backend->Handle(request);
}

// The request name and its arguments are nested inside an ExecuteFunction call, so two layers can
// refuse: the session check first, then the function's own rules about the caller.
Answer BackendBehaviour::Server(const Player& p, const std::string& request, Json args) {
  return Call(p.session, "ExecuteFunction", Json{{"request", request}, {"args", std::move(args)}});
}

// Operator requests carry no session; the key inside the arguments is what admits them.
// GetUserData becomes "Operator.GetUserData", a different operation from the player's own
// GetUserData.
Answer BackendBehaviour::Operator(const std::string& op, Json args) {
  args["operatorKey"] = kOperatorKey;
  return Call("", "Operator." + op, std::move(args));
}

// Meant for a device id not used before in the test: it sends no secret, and a known device
// without its secret is refused. The secret is returned here because later logins don't repeat it.
BackendBehaviour::Player BackendBehaviour::Device(const std::string& deviceId) {
  Answer a = Call("", "LoginWithCustomID", Json{{"titleId", "T1"}, {"customId", deviceId}, {"createAccount", true}});
  EXPECT_TRUE(a.ok) << a.error << " " << a.reason;
  return {a.value.value("playerId", ""), a.value.value("sessionTicket", ""), a.value.value("secret", "")};
}

// Registers the user with the graph, then logs in with a newly issued token. The secret stays
// empty, since a social account is proved by its token. The display name follows the id: "b"
// becomes "Name of b".
BackendBehaviour::Player BackendBehaviour::Social(const std::string& userId) {
  graph->PutUser(userId, "Name of " + userId);
  Answer a = Call("", "LoginWithSocial",
                  Json{{"titleId", "T1"}, {"accessToken", graph->IssueToken(userId)}, {"createAccount", true}});
  EXPECT_TRUE(a.ok) << a.error << " " << a.reason;
  return {a.value.value("playerId", ""), a.value.value("sessionTicket", ""), ""};
}

// Reads as the operator, so it sees keys that players may not read from each other. "<missing>"
// separates an absent key from one stored as empty text.
std::string BackendBehaviour::Value(const Player& p, const std::string& key) {
  Answer a = Operator("GetUserData", Json{{"playerId", p.id}});
  EXPECT_TRUE(a.ok);
  return a.value["data"].value(key, std::string("<missing>"));
}

// Invitations address a player by this id, not by the playerId used elsewhere.
std::string BackendBehaviour::TitleId(const Player& p) {
  return Call(p.session, "GetAccountInfo").value.value("titleAccountId", "");
}

// Takes players through the whole entry: the operator creates the group and invites, the player
// accepts, and the operator writes the starting record. That record is needed before a player can
// write stars. It is stored as JSON text inside a string value, so readers must parse it again.
// Each call makes a new group, even though the name repeats.
std::string BackendBehaviour::Tournament(const std::vector<Player*>& players) {
  const std::string group = Operator("CreateGroup", Json{{"groupName", "Cup"}}).value.value("groupId", "");
  for (Player* p : players) {
    EXPECT_TRUE(Operator("InvitePlayerToGroup", Json{{"groupId", group}, {"titleAccountId", TitleId(*p)}}).ok);
    EXPECT_TRUE(Call(p->session, "AcceptGroupInvitation", Json{{"groupId", group}}).ok);
    Json record{{"name", "Cup"}, {"group", group}, {"star", 0}, {"isJoin", true}};
    EXPECT_TRUE(Operator("UpdateUserData", Json{{"playerId", p->id}, {"data", {{"Tournament", record.dump()}}}}).ok);
  }
  return group;
}

// ---- logins and sessions ----

TEST_P(BackendBehaviour, DeviceAccountNeedsTheSecretTheBackendMade) {
  // This login creates the account, so its answer is the one that carries the secret.
  Player first = Device("device-1");
  ASSERT_FALSE(first.id.empty());
  EXPECT_EQ(first.secret.size(), 64u);
  EXPECT_EQ(first.session.size(), 64u);
  // Extra fields are laid over the base arguments; with none, the request is the bare device id
  // plus createAccount.
  auto login = [&](Json extra) {
    Json args{{"titleId", "T1"}, {"customId", "device-1"}, {"createAccount", true}};
    for (auto& [k, v] : extra.items()) args[k] = v;
    return Call("", "LoginWithCustomID", args);
  };
  // The device id alone, or with a wrong secret, never logs in, even with "create when missing".
  EXPECT_EQ(login({}).error, errors::kLoginFailed);
  // The wrong secret is as long as a real one, so its length can't be the cause of the refusal.
  EXPECT_EQ(login({{"secret", std::string(64, '0')}}).error, errors::kLoginFailed);
  Answer again = login({{"secret", first.secret}});
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.value["playerId"], first.id);
  EXPECT_FALSE(again.value["newlyCreated"].get<bool>());
  // The secret is handed out once, at creation. Each of these two logins also got a session token
  // of its own.
  EXPECT_FALSE(again.value.contains("secret"));
  EXPECT_NE(again.value["sessionTicket"], first.session);
  // Neither the secret nor a session token is kept as it was given.
  auto acc = storage->AccountById(first.id);
  // Storage is read directly here, since no request would show what is kept. Looking a session up
  // by the token the player holds must find nothing.
  ASSERT_TRUE(acc);
  EXPECT_NE(acc->secretDigest, first.secret);
  EXPECT_FALSE(storage->SessionPlayer(first.session));
  // Without "create when missing" a new device gets no account; another title is refused.
  EXPECT_EQ(Call("", "LoginWithCustomID", Json{{"titleId", "T1"}, {"customId", "device-2"}}).error, errors::kNotFound);
  EXPECT_EQ(
      Call("", "LoginWithCustomID", Json{{"titleId", "T9"}, {"customId", "device-2"}, {"createAccount", true}}).error,
      errors::kLoginFailed);
}

// The account belongs to the network's user, not to one token: a second token for "ana" reaches
// the same player. The user id itself is no token and is refused.
TEST_P(BackendBehaviour, SocialLoginNeedsATokenTheNetworkIssued) {
  graph->PutUser("ana", "Ana");
  const std::string token = graph->IssueToken("ana");
  auto login = [&](const std::string& t) {
    return Call("", "LoginWithSocial", Json{{"titleId", "T1"}, {"accessToken", t}, {"createAccount", true}});
  };
  EXPECT_EQ(login("").error, errors::kLoginFailed);
  EXPECT_EQ(login("ana").error, errors::kLoginFailed);
  Answer first = login(token);
  ASSERT_TRUE(first.ok);
  EXPECT_TRUE(first.value["newlyCreated"].get<bool>());
  Answer second = login(graph->IssueToken("ana"));
  EXPECT_EQ(second.value["playerId"], first.value["playerId"]);
  // The display name comes from the social graph; the client never sent it.
  EXPECT_EQ(Call(second.value["sessionTicket"], "GetPlayerProfile", Json{{"playerId", first.value["playerId"]}})
                .value["displayName"],
            "Ana");
  // This token has logged in before and its account exists, yet once revoked it opens no new
  // session.
  graph->RevokeToken(token);
  EXPECT_EQ(login(token).error, errors::kLoginFailed);
}

TEST_P(BackendBehaviour, EveryRequestButTheLoginsNeedsASession) {
  // The calls leave out their arguments on purpose: the answer is still "not logged in", so the
  // session is checked before the arguments. The 64-letter session has the length of a real one
  // but was never issued.
  for (const char* op : {"GetUserData", "UpdateUserData", "GetFriendsList", "ExecuteFunction", "GetAccountInfo"}) {
    EXPECT_EQ(Call("", op).error, errors::kNotLoggedIn) << op;
    EXPECT_EQ(Call(std::string(64, 'a'), op).error, errors::kNotLoggedIn) << op;
  }
  Player p = Device("d");
  // With a valid session the operation name is what fails, which gives a different error from a
  // missing login.
  EXPECT_EQ(Call(p.session, "DropAllTables").error, errors::kUnknownOperation);
  EXPECT_EQ(Call("", "Operator.GetAllPlayer", Json{{"segmentId", "AllPlayers"}}).error, errors::kNotAllowed);
  EXPECT_EQ(Call("", "Operator.GetAllPlayer", Json{{"segmentId", "AllPlayers"}, {"operatorKey", "guess"}}).error,
            errors::kNotAllowed);
  // One player is expected because only device "d" has logged in; the refused calls above created
  // nobody.
  EXPECT_EQ(Operator("GetAllPlayer", Json{{"segmentId", "AllPlayers"}}).value["players"].size(), 1u);
}

// ---- player data ----

TEST_P(BackendBehaviour, PlayerDataKeysAreReadWrittenAndRemoved) {
  // Three writers meet on one player's data: the player writes Level_Max, the operator writes the
  // tournament keys, and the trusted function removes the reward. Each write must leave the other
  // keys as they were.
  Player me = Device("me"), other = Device("other");
  Answer w = Call(me.session, "UpdateUserData", Json{{"data", {{"Level_Max", "7"}}}});
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.value["dataVersion"], 1);
  ASSERT_TRUE(
      Operator("UpdateUserData",
               Json{{"playerId", me.id}, {"data", {{"TournamentReward", "{\"rewards\":[]}"}, {"Tournament", "{}"}}}})
          .ok);
  Answer own = Call(me.session, "GetUserData");
  // One key from the player plus two from the operator; reading one's own data without a key list
  // returns them together.
  EXPECT_EQ(own.value["data"].size(), 3u);
  // Listed keys: a key the player lacks is left out of the map.
  Answer listed = Call(me.session, "GetUserData", Json{{"keys", {"Level_Max", "Free_Lives_From_Friends"}}});
  EXPECT_EQ(listed.value["data"], (Json{{"Level_Max", "7"}}));
  // Another player sees only the level (what the leaderboards show).
  Answer seen = Call(other.session, "GetUserData", Json{{"playerId", me.id}});
  EXPECT_EQ(seen.value["data"], (Json{{"Level_Max", "7"}}));
  // Removal by null takes that key only.
  ASSERT_TRUE(Server(me, "UpdateUserData", Json{{"playerId", me.id}, {"data", {{"TournamentReward", nullptr}}}}).ok);
  EXPECT_EQ(Value(me, "TournamentReward"), "<missing>");
  EXPECT_EQ(Value(me, "Tournament"), "{}");
  EXPECT_EQ(Value(me, "Level_Max"), "7");
  // A null removes a key through the player's own request too, as long as it is a key the player
  // may write.
  ASSERT_TRUE(Call(me.session, "UpdateUserData", Json{{"data", {{"Level_Max", nullptr}}}}).ok);
  EXPECT_EQ(Value(me, "Level_Max"), "<missing>");
}

// Two kinds of refusal are kept apart: kNotAllowed for a key that isn't the player's to write,
// even to remove it, and kInvalidArguments for a writable key with a bad value. Level_Max must be
// text holding a number, so both "seven" and the number 7 fail.
TEST_P(BackendBehaviour, APlayerWritesOnlyTheKeysTheGameWrites) {
  Player me = Device("me");
  struct Case {
    Json data;
    const char* error;
  } cases[] = {
      {{{"Free_Lives_From_Friends", ""}}, errors::kNotAllowed},  // shortened only by the claim
      {{{"Tournament", "{\"star\":99}"}}, errors::kNotAllowed},  // only through the trusted function
      {{{"TournamentReward", nullptr}}, errors::kNotAllowed},
      {{{"Coins", "100"}}, errors::kNotAllowed},
      {{{"Level_Max", "seven"}}, errors::kInvalidArguments},
      {{{"Level_Max", 7}}, errors::kInvalidArguments},
      {Json::object(), errors::kInvalidArguments},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Call(me.session, "UpdateUserData", Json{{"data", c.data}}).error, c.error) << c.data.dump();
  }
  // A refused write must leave no trace, not even an empty entry for the key.
  EXPECT_TRUE(storage->Data(me.id).empty());
}

TEST_P(BackendBehaviour, UnsafeSegmentsFromThePlayerAreRefused) {
  Player me = Device("me");
  // The control character is split from the "b" after it because a hex escape takes as many hex
  // digits as follow: "\x01b" would be the single character 0x1b.
  const std::vector<std::string> unsafe = {"a/b",
                                           "a.b",
                                           "a#b",
                                           "a$b",
                                           "a[b",
                                           "a]b",
                                           "a\x01"
                                           "b",
                                           "a\x7f",
                                           ""};
  // Each string is tried as a player id, a listed key, a written key, a friend id and a device id.
  // The expected error is kInvalidArguments, not "not found" or "not allowed", so the form is
  // judged before any lookup or permission rule.
  for (const std::string& bad : unsafe) {
    EXPECT_EQ(Call(me.session, "GetPlayerProfile", Json{{"playerId", bad}}).error, errors::kInvalidArguments) << bad;
    EXPECT_EQ(Call(me.session, "GetUserData", Json{{"keys", {bad}}}).error, errors::kInvalidArguments) << bad;
    EXPECT_EQ(Call(me.session, "UpdateUserData", Json{{"data", {{bad, "1"}}}}).error, errors::kInvalidArguments) << bad;
    EXPECT_EQ(Server(me, "AppendLifeSender", Json{{"friendId", bad}}).error, errors::kInvalidArguments) << bad;
    EXPECT_EQ(Call("", "LoginWithCustomID", Json{{"titleId", "T1"}, {"customId", bad}, {"createAccount", true}}).error,
              errors::kInvalidArguments)
        << bad;
  }
}

// ---- lives between friends ----

TEST_P(BackendBehaviour, LivesGoToFriendsFiveADayOncePerFriend) {
  // Seven friends for a limit of five, so the limit is met twice and no refusal can come from
  // missing friendship.
  Player me = Social("me");
  std::vector<Player> friends;
  for (int i = 0; i < 7; ++i) {
    friends.push_back(Social("f" + std::to_string(i)));
    Friends("me", "f" + std::to_string(i));
  }
  // Gathers the errors first so that the whole sequence is compared at once; an empty string is a
  // success. Sends one to five pass, six and seven hit the limit.
  std::vector<std::string> errors_;
  for (const auto& f : friends) errors_.push_back(Server(me, "AppendLifeSender", Json{{"friendId", f.id}}).error);
  EXPECT_EQ(errors_, (std::vector<std::string>{"", "", "", "", "", errors::kLimitReached, errors::kLimitReached}));
  // Index 4 is the fifth friend, the last one served; index 5 is the first refused and must have
  // no entry.
  EXPECT_EQ(Value(friends[4], "Free_Lives_From_Friends"), me.id);
  EXPECT_EQ(Value(friends[5], "Free_Lives_From_Friends"), "<missing>");
  // The next day: the count starts again, and a friend already sent to is refused the same day.
  ++day;
  EXPECT_TRUE(Server(me, "AppendLifeSender", Json{{"friendId", friends[0].id}}).ok);
  // Only one of the new day's five sends is used, so this refusal comes from the repeated friend
  // and not from the limit.
  EXPECT_EQ(Server(me, "AppendLifeSender", Json{{"friendId", friends[0].id}}).error, errors::kAlreadySent);
  // Yesterday's entry is still unclaimed, so the same sender stands twice, once for each day.
  EXPECT_EQ(Value(friends[0], "Free_Lives_From_Friends"), me.id + "," + me.id);
}

// Friendship is needed from both sides of a send: a social stranger, a device account as receiver
// or as sender, oneself and an unknown id all get the same kNotAllowed.
TEST_P(BackendBehaviour, LivesGoOnlyToRealFriends) {
  Player me = Social("me"), stranger = Social("stranger"), device = Device("dev");
  EXPECT_EQ(Server(me, "AppendLifeSender", Json{{"friendId", stranger.id}}).error, errors::kNotAllowed);
  EXPECT_EQ(Server(me, "AppendLifeSender", Json{{"friendId", device.id}}).error, errors::kNotAllowed);
  EXPECT_EQ(Server(me, "AppendLifeSender", Json{{"friendId", me.id}}).error, errors::kNotAllowed);
  EXPECT_EQ(Server(device, "AppendLifeSender", Json{{"friendId", me.id}}).error, errors::kNotAllowed);
  EXPECT_EQ(Server(me, "AppendLifeSender", Json{{"friendId", "nobody"}}).error, errors::kNotAllowed);
  EXPECT_EQ(Value(stranger, "Free_Lives_From_Friends"), "<missing>");
  // A refused send does not count against the day's five.
  EXPECT_EQ(storage->LifeSendsOn(day, me.id), 0);
}

// The list is comma-separated text that several senders append to while its owner claims from it.
// A claim names a sender instead of writing back a list, so an append made since the owner last
// read survives.
TEST_P(BackendBehaviour, FriendLifeListGrowsByAppendsAndShrinksByClaims) {
  Player me = Social("me"), a = Social("a"), b = Social("b"), c = Social("c");
  for (const char* f : {"a", "b", "c"}) Friends("me", f);
  // Missing or blank: the sender alone; with text: after a comma, the sender last.
  ASSERT_TRUE(Operator("UpdateUserData", Json{{"playerId", me.id}, {"data", {{"Free_Lives_From_Friends", " "}}}}).ok);
  ASSERT_TRUE(Server(a, "AppendLifeSender", Json{{"friendId", me.id}}).ok);
  EXPECT_EQ(Value(me, "Free_Lives_From_Friends"), a.id);
  ASSERT_TRUE(Server(b, "AppendLifeSender", Json{{"friendId", me.id}}).ok);
  EXPECT_EQ(Value(me, "Free_Lives_From_Friends"), a.id + "," + b.id);
  // The player has read "a,b"; c's send arrives before the claim of b: it is kept.
  ASSERT_TRUE(Server(c, "AppendLifeSender", Json{{"friendId", me.id}}).ok);
  Answer claim = Call(me.session, "ClaimLifeSender", Json{{"senderId", b.id}});
  ASSERT_TRUE(claim.ok);
  // From "a,b,c" the claim of b takes one entry and returns what remains, "a,c".
  EXPECT_EQ(claim.value["removed"], 1);
  EXPECT_EQ(claim.value["value"], a.id + "," + c.id);
  // A second claim of the same life removes nothing.
  EXPECT_EQ(Call(me.session, "ClaimLifeSender", Json{{"senderId", b.id}}).value["removed"], 0);
  // A sender standing twice goes with both entries; blank entries go with the claim.
  ASSERT_TRUE(
      Operator("UpdateUserData", Json{{"playerId", me.id},
                                      {"data", {{"Free_Lives_From_Friends", a.id + ",, " + "," + c.id + "," + a.id}}}})
          .ok);
  // The stored text is "a,, ,c,a". Both entries of a are counted, giving 2; the empty and the
  // blank entry vanish without being counted, and "c" is left.
  claim = Call(me.session, "ClaimLifeSender", Json{{"senderId", a.id}});
  EXPECT_EQ(claim.value["removed"], 2);
  EXPECT_EQ(Value(me, "Free_Lives_From_Friends"), c.id);
}

// ---- the trusted function ----

// One row per request the function serves: allowed for the caller's own data or group, refused
// when the same request names another player it may not reach.
TEST_P(BackendBehaviour, TrustedFunctionRuleTable) {
  // Three relations to the caller are set up: itself, a friend in the same group, and a player who
  // is neither friend nor group mate.
  Player me = Social("me"), mate = Social("mate"), outsider = Social("outsider");
  Friends("me", "mate");
  Tournament({&me, &mate});
  const std::string elsewhere = Tournament({&outsider});
  ASSERT_TRUE(
      Operator("UpdateUserData", Json{{"playerId", me.id}, {"data", {{"TournamentReward", "{\"rewards\":[]}"}}}}).ok);
  // The outsider gets a reward as well, so that a removal wrongly let through would show in the
  // checks after the table.
  ASSERT_TRUE(
      Operator("UpdateUserData", Json{{"playerId", outsider.id}, {"data", {{"TournamentReward", "{\"rewards\":[]}"}}}})
          .ok);
  // Builds the record as text, the form in which the Tournament key is stored.
  auto record = [](const std::string& group, int star, std::vector<int> levels) {
    return Json{{"name", "Cup"}, {"group", group}, {"star", star}, {"isJoin", true}, {"levels", levels}}.dump();
  };
  const std::string myGroup = Json::parse(Value(me, "Tournament"))["group"];
  struct Row {
    const char* request;
    std::function<Json(const Player& target)> args;
    Player* allowed;  // a target the caller may name
    Player* refused;  // a target it may not
  };
  // Row order counts: the reward is read before the next row removes it. The tournament write
  // claims 3 stars for one level, which the star rule accepts. For the outsider it uses the
  // outsider's own group, so the refusal isn't due to a mismatched group. GetPlayerInfo is the
  // strictest row, refusing even the mate.
  std::vector<Row> rows = {
      {"AppendLifeSender",
       [](const Player& t) {
         return Json{{"friendId", t.id}};
       },
       &mate, &outsider},
      {"GetUserData",
       [](const Player& t) {
         return Json{{"playerId", t.id}, {"keys", {"TournamentReward"}}};
       },
       &me, &outsider},
      {"UpdateUserData",
       [](const Player& t) {
         return Json{{"playerId", t.id}, {"data", {{"TournamentReward", nullptr}}}};
       },
       &me, &outsider},
      {"GetUserData",
       [](const Player& t) {
         return Json{{"playerId", t.id}, {"keys", {"Tournament"}}};
       },
       &me, &outsider},
      {"UpdateUserData",
       [&](const Player& t) {
         return Json{{"playerId", t.id},
                     {"data", {{"Tournament", record(t.id == me.id ? myGroup : elsewhere, 3, {5})}}}};
       },
       &me, &outsider},
      {"GetPlayerInfo",
       [](const Player& t) {
         return Json{{"playerId", t.id}};
       },
       &me, &mate},
      {"GetPlayerProfile",
       [](const Player& t) {
         return Json{{"playerId", t.id}};
       },
       &mate, &outsider},
      {"GetUserData",
       [](const Player& t) {
         return Json{{"playerId", t.id}, {"keys", {"Tournament"}}};
       },
       &mate, &outsider},
  };
  for (const auto& row : rows) {
    Answer ok = Server(me, row.request, row.args(*row.allowed));
    EXPECT_TRUE(ok.ok) << row.request << " " << ok.error << " " << ok.reason;
    Answer refused = Server(me, row.request, row.args(*row.refused));
    EXPECT_EQ(refused.error, errors::kNotAllowed) << row.request;
  }
  // An error answer alone doesn't prove that nothing was written, so the outsider's three values
  // are compared with their starting state.
  EXPECT_EQ(Value(outsider, "TournamentReward"), "{\"rewards\":[]}");
  EXPECT_EQ(Value(outsider, "Free_Lives_From_Friends"), "<missing>");
  EXPECT_EQ(Json::parse(Value(outsider, "Tournament"))["star"], 0);
  // Requests the table does not hold, and keys it does not serve, are refused.
  EXPECT_EQ(Server(me, "DeleteGroup", Json{{"groupId", myGroup}}).error, errors::kNotAllowed);
  // The mate's Tournament record was readable in the table, but the reward key isn't: permission
  // depends on key and player together.
  EXPECT_EQ(Server(me, "GetUserData", Json{{"playerId", mate.id}, {"keys", {"TournamentReward"}}}).error,
            errors::kNotAllowed);
  // The player may write Level_Max directly; the trusted function still refuses it because that
  // key isn't one it serves.
  EXPECT_EQ(Server(me, "UpdateUserData", Json{{"playerId", me.id}, {"data", {{"Level_Max", "1"}}}}).error,
            errors::kNotAllowed);
}

TEST_P(BackendBehaviour, TournamentStarsRiseByAtMostThreeALevelWon) {
  Player me = Social("me");
  const std::string group = Tournament({&me});
  // Lays the changes over the record as currently stored, so the cases build on each other: an
  // accepted case moves the starting point and a refused one leaves it.
  auto write = [&](Json changes) {
    Json r = Json::parse(Value(me, "Tournament"));
    for (auto& [k, v] : changes.items()) r[k] = v;
    return Server(me, "UpdateUserData", Json{{"playerId", me.id}, {"data", {{"Tournament", r.dump()}}}});
  };
  // Traced from 0 stars: the first case stores 3 for level 4. One new level then allows at most 6,
  // so 7 is refused and 3 stays. Levels 5 and 6 together allow 3 + 6 = 9, which passes. A repeated
  // 6 isn't a new level and earns nothing. The last case keeps stars and levels and only clears
  // isJoin, which the player may do.
  struct Case {
    Json changes;
    bool ok;
  } cases[] = {
      {{{"star", 3}, {"levels", {4}}}, true},
      {{{"star", 7}, {"levels", {4, 5}}}, false},        // one new level, four more stars
      {{{"star", 9}, {"levels", {4, 5, 6}}}, true},      // two new levels, six more
      {{{"star", 8}, {"levels", {4, 5, 6, 7}}}, false},  // stars never fall
      {{{"star", 10}, {"levels", {4, 5, 7}}}, false},    // a counted level cannot be dropped
      {{{"star", 10}, {"levels", {4, 5, 6, 6}}}, false},
      {{{"star", 9}, {"levels", {4, 5, 6}}, {"group", "other"}}, false},  // the group is the operator's
      {{{"star", 9}, {"levels", {4, 5, 6}}, {"name", "Other"}}, false},
      {{{"star", 9}, {"levels", {4, 5, 6}}, {"isJoin", false}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(write(c.changes).ok, c.ok) << c.changes.dump();
  Json now = Json::parse(Value(me, "Tournament"));
  EXPECT_EQ(now["star"], 9);
  EXPECT_EQ(now["group"], group);
  // Without an operator's record there is nothing to write.
  Player fresh = Social("fresh");
  // Three stars for one level would satisfy the star rule, so that rule isn't what refuses this
  // write.
  Json r{{"name", "Cup"}, {"group", group}, {"star", 3}, {"isJoin", true}, {"levels", {1}}};
  EXPECT_EQ(Server(fresh, "UpdateUserData", Json{{"playerId", fresh.id}, {"data", {{"Tournament", r.dump()}}}}).error,
            errors::kNotAllowed);
}

// ---- statistics, friends and groups ----

TEST_P(BackendBehaviour, StarStatisticAndLeaderboards) {
  // The stars rank a (30), c (20), b (12), d (5), at positions 0 to 3; the expected rows below
  // follow from this order.
  Player a = Social("a"), b = Social("b"), c = Social("c"), d = Device("d");
  Friends("a", "b");
  for (auto [p, level, stars] : std::vector<std::tuple<Player*, const char*, int>>{
           {&a, "10", 30}, {&b, "10", 12}, {&c, "10", 20}, {&d, "2", 5}}) {
    // The level is stored before the stars: 30 at level 10 is exactly three a level, and 31 is
    // refused below.
    ASSERT_TRUE(Call(p->session, "UpdateUserData", Json{{"data", {{"Level_Max", level}}}}).ok);
    EXPECT_TRUE(Call(p->session, "UpdatePlayerStatistics", Json{{"name", "Stars"}, {"value", stars}}).ok);
  }
  EXPECT_EQ(Call(a.session, "UpdatePlayerStatistics", Json{{"name", "Stars"}, {"value", 31}}).error,
            errors::kNotAllowed);
  EXPECT_EQ(Call(a.session, "UpdatePlayerStatistics", Json{{"name", "Stars"}, {"value", -1}}).error,
            errors::kNotAllowed);
  // "Stars" is the statistic named in the settings; another name is refused even with a small
  // value.
  EXPECT_EQ(Call(a.session, "UpdatePlayerStatistics", Json{{"name", "Coins"}, {"value", 1}}).error,
            errors::kNotAllowed);
  // Cuts an answer down to position and player, so order and numbering are compared together.
  auto ids = [](const Answer& ans) {
    std::vector<std::pair<int64_t, std::string>> out;
    for (const auto& r : ans.value["rows"]) out.emplace_back(r["position"], r["playerId"]);
    return out;
  };
  using Rows = std::vector<std::pair<int64_t, std::string>>;
  EXPECT_EQ(ids(Call(d.session, "GetLeaderboard", Json{{"name", "Stars"}, {"start", 1}, {"max", 2}})),
            (Rows{{1, c.id}, {2, b.id}}));
  // The friend board includes the caller and keeps the overall positions: b stays at 2 although it
  // is the second row.
  EXPECT_EQ(ids(Call(a.session, "GetFriendLeaderboard", Json{{"name", "Stars"}})), (Rows{{0, a.id}, {2, b.id}}));
  // Around b at position 2, three rows run from 1 to 3, with b in the middle.
  EXPECT_EQ(ids(Call(b.session, "GetLeaderboardAroundPlayer", Json{{"name", "Stars"}, {"max", 3}})),
            (Rows{{1, c.id}, {2, b.id}, {3, d.id}}));
  // A large max doesn't widen the answer to the whole board: a stands at position 0 and gets three
  // rows, though four players are ranked.
  EXPECT_EQ(ids(Call(a.session, "GetLeaderboardAroundPlayer", Json{{"name", "Stars"}, {"max", 50}})).size(), 3u);
  Answer friends = Call(a.session, "GetFriendsList");
  ASSERT_EQ(friends.value["friends"].size(), 1u);
  EXPECT_EQ(friends.value["friends"][0]["playerId"], b.id);
  EXPECT_EQ(friends.value["friends"][0]["displayName"], "Name of b");
  // A device account has no friends in the network and gets an empty list.
  EXPECT_TRUE(Call(d.session, "GetFriendsList").value["friends"].empty());
}

TEST_P(BackendBehaviour, GroupMembershipByInvitationAndAcceptance) {
  Player a = Social("a"), b = Social("b");
  const std::string group = Operator("CreateGroup", Json{{"groupName", "Cup"}}).value["groupId"];
  // Accepting comes before any invitation here, so knowing the group id isn't enough to join.
  EXPECT_EQ(Call(a.session, "AcceptGroupInvitation", Json{{"groupId", group}}).error, errors::kNotAllowed);
  ASSERT_TRUE(Operator("InvitePlayerToGroup", Json{{"groupId", group}, {"titleAccountId", TitleId(a)}}).ok);
  ASSERT_TRUE(Operator("InvitePlayerToGroup", Json{{"groupId", group}, {"titleAccountId", TitleId(b)}}).ok);
  // An invitation alone doesn't open the member list; the same request succeeds once a has
  // accepted.
  EXPECT_EQ(Call(a.session, "ListGroupMembers", Json{{"groupId", group}}).error, errors::kNotAllowed);
  ASSERT_TRUE(Call(a.session, "AcceptGroupInvitation", Json{{"groupId", group}}).ok);
  Answer members = Call(a.session, "ListGroupMembers", Json{{"groupId", group}});
  ASSERT_TRUE(members.ok);
  const Json& roles = members.value["roles"];
  ASSERT_EQ(roles[0]["roleId"], "members");
  ASSERT_EQ(roles[0]["members"].size(), 1u);
  // Members are listed under the player id, although the invitation used the title account id.
  EXPECT_EQ(roles[0]["members"][0]["lineage"]["master_player_account"], a.id);
  EXPECT_EQ(roles[1]["members"].size(), 1u);  // b is still invited
  ASSERT_TRUE(Operator("DeleteGroup", Json{{"groupId", group}}).ok);
  // After deletion the two callers get different answers: a former member is simply not allowed,
  // while the operator is told that the group doesn't exist.
  EXPECT_EQ(Call(a.session, "ListGroupMembers", Json{{"groupId", group}}).error, errors::kNotAllowed);
  EXPECT_EQ(Operator("GetAllMembersInGroup", Json{{"groupId", group}}).error, errors::kNotFound);
}

}  // namespace server::testing
