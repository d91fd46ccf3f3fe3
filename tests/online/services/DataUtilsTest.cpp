// The five database operations over the local realtime database: their answers, always a frame
// or more after the call, the tree kept in SQLite by leaf, and the access rules per path.
#include <fstream>
#include <optional>

#include "ServicesFixture.h"
#include "online/services/database/FirebaseDataUtils.h"

namespace online_test {
namespace {

// The record type for Pull and PullChild; nlohmann finds the from_json below by argument lookup,
// so the two must stay in one namespace.
struct GiftCode {
  std::string code;
  int coins = 0;
};
// A missing field takes its default, so {"code": "B2"} gives 0 coins, and unknown fields such as
// "extra" are ignored. value() throws on JSON that is not an object, so a plain 7 cannot become a
// GiftCode.
void from_json(const nlohmann::json& j, GiftCode& g) {
  g.code = j.value("code", std::string());
  g.coins = j.value("coins", 0);
}

// An empty component, there only to own the coroutines: they run on it and end with it.
struct Host : engine::Component {};

class DataUtilsTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // Has to come first: it makes the local database that SetCaller is called on.
    ServicesFixture::SetUp();
    host = engine::GameObject::Create("DatabaseUser")->AddComponent<Host>();
    // The access rules go by the caller, so the tests below may write under UserProfile/p1 but not
    // under another player's node.
    database->SetCaller("p1");
    // An open connection; a default DatabaseReference{} is the unconnected one used further down.
    root = {true};
  }
  // Runs an operation on the host until it has answered (at most 30 frames).
  template <class Answered>
  void Run(engine::Routine routine, const Answered& answered) {
    host->StartCoroutine(std::move(routine));
    // Checked before the first Step, so an operation that calls back synchronously fails here. The
    // caller must therefore reset its result before it calls Run again.
    EXPECT_FALSE(answered()) << "answered inside the call";
    // Stops at the first frame with an answer; the limit turns an operation that never answers
    // into a failed check instead of a hang.
    for (int i = 0; i < 30 && !answered(); ++i) Step();
    EXPECT_TRUE(answered());
  }
  // Hides the fixture's FakeHost of the same name: in these tests host is the component that runs
  // the coroutines.
  engine::Component* host = nullptr;
  DatabaseReference root;
};

TEST_F(DataUtilsTest, PushJsonReplacesANodeAndNothingRemovesIt) {
  // Empty means not answered yet, which a plain bool could not tell from an answer of false.
  std::optional<bool> ok;
  Run(FirebaseDataUtils::PushJson(root, "UserProfile/p1", R"({"coins": 5, "levels": [3, 2, 1]})",
                                  [&](bool r) { ok = r; }),
      [&] { return ok.has_value(); });
  EXPECT_TRUE(*ok);
  EXPECT_EQ(database->Peek("UserProfile/p1"), nlohmann::ordered_json::parse(R"({"coins": 5, "levels": [3, 2, 1]})"));

  ok.reset();
  // No JSON at all stands for removal: the write still answers true, and the node then peeks as
  // null.
  Run(FirebaseDataUtils::PushJson(root, "UserProfile/p1", std::nullopt, [&](bool r) { ok = r; }),
      [&] { return ok.has_value(); });
  EXPECT_TRUE(*ok);
  EXPECT_TRUE(database->Peek("UserProfile/p1").is_null());
}

TEST_F(DataUtilsTest, ReadsAnswerNothingForAbsentPathsAndForValuesThatAreNotText) {
  // A number is there but is no text, so the read succeeds with no value, just as for an absent
  // path. Only a refused path answers false.
  database->Seed("GameInforAndroid/Number", 1);
  database->Seed("GameInforAndroid/Text", "9.0");
  struct Case {
    const char* path;
    bool ok;
    std::optional<std::string> value;
  } cases[] = {{"GameInforAndroid/Number", true, std::nullopt},
               {"GameInforAndroid/Text", true, "9.0"},
               {"GameInforAndroid/Absent", true, std::nullopt},
               {"SomebodyElse/Thing", false, std::nullopt}};  // no rule lets a player read it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Three layers: the outer optional says whether an answer came, the bool whether the read
    // succeeded, the inner optional whether there was a text.
    std::optional<std::pair<bool, std::optional<std::string>>> got;
    Run(FirebaseDataUtils::GetValue(root, c.path,
                                    [&](bool ok, std::optional<std::string> v) {
                                      got = {ok, v};
                                    }),
        [&] { return got.has_value(); });
    EXPECT_EQ(got->first, c.ok);
    EXPECT_EQ(got->second, c.value);
  }
  std::optional<std::pair<bool, std::optional<GiftCode>>> pulled;
  Run(FirebaseDataUtils::Pull<GiftCode>(root, "GiftCodes/ActiveGiftCodes/NONE",
                                        [&](bool ok, std::optional<GiftCode> v) {
                                          pulled = {ok, v};
                                        }),
      [&] { return pulled.has_value(); });
  EXPECT_TRUE(pulled->first);
  // An unknown gift code is a successful read of nothing, so callers have to look at the value and
  // not only at ok.
  EXPECT_FALSE(pulled->second);
}

TEST_F(DataUtilsTest, PullMapsARecordByFieldNameAndPullChildFailsWholeOnOneBadChild) {
  // A1 carries a field GiftCode does not know and B2 lacks coins; neither keeps a record from
  // being mapped.
  database->Seed("GiftCodes/ActiveGiftCodes",
                 {{"A1", {{"code", "A1"}, {"coins", 50}, {"extra", true}}}, {"B2", {{"code", "B2"}}}});
  std::optional<GiftCode> one;
  bool answered = false;
  Run(FirebaseDataUtils::Pull<GiftCode>(root, "GiftCodes/ActiveGiftCodes/A1",
                                        [&](bool ok, std::optional<GiftCode> v) {
                                          // Takes ok itself rather than true, so a pull that fails
                                          // leaves answered false and Run reports it after its 30
                                          // frames.
                                          answered = ok;
                                          one = v;
                                        }),
      [&] { return answered; });
  ASSERT_TRUE(one);
  EXPECT_EQ(one->coins, 50);

  // Children one by one, under a path the rules let a player read.
  std::optional<std::pair<bool, std::optional<std::map<std::string, GiftCode>>>> all;
  // One level deeper than the codes themselves, because the rules let a player read
  // ActiveGiftCodes/<code> but not the list ActiveGiftCodes.
  database->Seed("GiftCodes/ActiveGiftCodes/Set", {{"x", {{"code", "x"}, {"coins", 1}}}, {"y", {{"code", "y"}}}});
  Run(FirebaseDataUtils::PullChild<GiftCode>(root, "GiftCodes/ActiveGiftCodes/Set",
                                             [&](bool ok, auto v) {
                                               all = {ok, v};
                                             }),
      [&] { return all.has_value(); });
  ASSERT_TRUE(all->first);
  ASSERT_TRUE(all->second);
  EXPECT_EQ(all->second->size(), 2u);
  EXPECT_EQ(all->second->at("x").coins, 1);

  database->Seed("GiftCodes/ActiveGiftCodes/Set/z", 7);  // a child that is no record
  // Without the reset, Run would see the earlier answer and fail its check that nothing is
  // answered inside the call.
  all.reset();
  Run(FirebaseDataUtils::PullChild<GiftCode>(root, "GiftCodes/ActiveGiftCodes/Set",
                                             [&](bool ok, auto v) {
                                               all = {ok, v};
                                             }),
      [&] { return all.has_value(); });
  // One bad child spoils the whole answer: x and y are still good records, yet no partial map
  // comes back.
  EXPECT_FALSE(all->first);
  EXPECT_FALSE(all->second);
}

TEST_F(DataUtilsTest, AWriteThatFailsOrIsCancelledAnswersFalseAndChangesNothing) {
  database->Seed("UserProfile/p1/coins", 5);
  for (FaultOutcome outcome : {FaultOutcome::Cancel, FaultOutcome::Fail, FaultOutcome::Throttle}) {
    // Set under the operation's name with no extra frames; the next round's outcome takes the
    // place of this one.
    database->faults()->Set("SetValue", {outcome, 0});
    std::optional<bool> ok;
    Run(FirebaseDataUtils::SetValue(root, "UserProfile/p1/coins", "9", [&](bool r) { ok = r; }),
        [&] { return ok.has_value(); });
    EXPECT_FALSE(*ok);
    // Still the number 5, not the text "9": a refused write leaves both value and type as they
    // were.
    EXPECT_EQ(database->Peek("UserProfile/p1/coins"), 5);
  }
  // The same write now goes through, which shows that the faults alone stopped it.
  database->faults()->Clear();
  std::optional<bool> ok;
  Run(FirebaseDataUtils::SetValue(root, "UserProfile/p1/coins", "9", [&](bool r) { ok = r; }),
      [&] { return ok.has_value(); });
  EXPECT_TRUE(*ok);
  // SetValue writes text, so the number 5 has become the string "9".
  EXPECT_EQ(database->Peek("UserProfile/p1/coins"), "9");
}

// A request on a connection that is not open answers "not connected" instead of never calling
// back; so does one made while the network is off.
TEST_F(DataUtilsTest, ARequestWhileNotConnectedAnswersFalse) {
  std::optional<bool> ok;
  // The network is still on here, so the unopened reference is the only reason for the refusal.
  Run(FirebaseDataUtils::SetValue(DatabaseReference{}, "UserProfile/p1/coins", "1", [&](bool r) { ok = r; }),
      [&] { return ok.has_value(); });
  EXPECT_FALSE(*ok);
  // Now the reference is open and the network is what is missing. This state is global; TearDown
  // switches it back on.
  Network::SetOnline(false);
  std::optional<bool> read;
  Run(FirebaseDataUtils::GetValue(root, "GameInforAndroid/x", [&](bool r, auto) { read = r; }),
      [&] { return read.has_value(); });
  EXPECT_FALSE(*read);
}

TEST_F(DataUtilsTest, AnswersComeInTheOrderTheFaultTableAsks) {
  database->Seed("GameInforAndroid/a", "A");
  database->Seed("GameInforAndroid/b", "B");
  std::vector<std::string> order;
  // Reads by call name: the first one asked waits three frames more.
  database->faults()->Set("GetValue", {FaultOutcome::Delay, 3});
  host->StartCoroutine(
      FirebaseDataUtils::GetValue(root, "GameInforAndroid/a", [&](bool, auto v) { order.push_back(*v); }));
  // The read of a already took its delay when it was started, so clearing the table frees only the
  // later read of b. With three frames more for a, b answers first although it was asked second.
  database->faults()->Clear();
  host->StartCoroutine(
      FirebaseDataUtils::GetValue(root, "GameInforAndroid/b", [&](bool, auto v) { order.push_back(*v); }));
  // Well beyond the three extra frames, so both answers are in before the order is compared.
  Step(10);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));

  // Never: the routine waits for good, and ends with its component without calling back.
  database->faults()->Set("*", {FaultOutcome::Never, 0});
  bool called = false;
  host->StartCoroutine(FirebaseDataUtils::GetValue(root, "GameInforAndroid/a", [&](bool, auto) { called = true; }));
  // A full second of frames, twice what Run would wait.
  Step(60);
  // Ends the waiting routine with its owner; the two steps after it give a late callback the
  // chance to show itself.
  engine::GameObject::Destroy(host->gameObject());
  Step(2);
  EXPECT_FALSE(called);
}

TEST_F(DataUtilsTest, TheTreeKeepsOneRowALeafAndOutlivesTheClient) {
  database->SetCaller("p1");
  // The tree is stored by leaf, and the empty object "e" has none, so it leaves no trace in the
  // result expected below.
  ASSERT_TRUE(database->Seed(
      "UserProfile/p1", nlohmann::ordered_json::parse(R"({"a": {"b": 1, "c": "x"}, "list": ["u", "v"], "e": {}})")));
  // Seeding null removes the leaf c, which leaves a with b alone.
  ASSERT_TRUE(database->Seed("UserProfile/p1/a/c", nullptr));
  // b was the leaf 1 and cannot be a value and a parent at once, so it turns into {"deeper":
  // true}.
  ASSERT_TRUE(database->Seed("UserProfile/p1/a/b/deeper", true));  // a plain value on the way goes
  // A second client on the same database file, while the first is still open, sees what was
  // already written.
  LocalRealtimeDatabase reopened;
  reopened.SetFile(dir + "/realtime.db");
  // Names a file this test does not write, so what is read comes from the database file alone.
  reopened.SetSeedFile(dir + "/no-seed.json");
  EXPECT_EQ(reopened.Peek("UserProfile/p1"),
            nlohmann::ordered_json::parse(R"({"a": {"b": {"deeper": true}}, "list": ["u", "v"]})"));
}

TEST_F(DataUtilsTest, TheSeedFileInTheDataFolderIsLaidOverTheTree) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // client is pointed at it.
  std::ofstream(dir + "/seed.json") << R"({"GameInforAndroid": {"VersionUpdate": {"VersionCurrent": "9.0",
                                          "ReleaseNotes": ["n1"]}}})";
  LocalRealtimeDatabase seeded;
  seeded.SetFile(dir + "/seeded.db");
  seeded.SetSeedFile(dir + "/seed.json");
  EXPECT_EQ(seeded.Peek("GameInforAndroid/VersionUpdate/VersionCurrent"), "9.0");
  EXPECT_EQ(seeded.Peek("GameInforAndroid/VersionUpdate/ReleaseNotes"), nlohmann::ordered_json::parse(R"(["n1"])"));
}

TEST(DatabaseRulesTest, APlayerReadsAndWritesOnlyWhatTheRulesGive) {
  using Access = LocalRealtimeDatabase::Access;
  // An empty caller has no profile of its own, but still reads what is open to everyone. Having a
  // right on a node gives none on its parent: p1 may write UserProfile/p1 and may not even read
  // UserProfile.
  struct Case {
    const char* caller;
    const char* path;
    bool read, write;
  } cases[] = {
      {"p1", "UserProfile/p1", true, true},
      {"p1", "UserProfile/p1/coins", true, true},
      {"p1", "UserProfile/p2", false, false},
      {"", "UserProfile/p1", false, false},
      {"p1", "UserProfile", false, false},
      {"p1", "GameInforAndroid/VersionUpdate", true, false},
      {"", "GameInforAndroid/VersionUpdate", true, false},
      {"p1", "GiftCodes/ActiveGiftCodes/CODE", true, false},
      {"p1", "GiftCodes/ActiveGiftCodes", false, false},
      {"p1", "GiftCodes/ReceivedGiftCodes/CODE/p1", true, true},
      {"p1", "GiftCodes/ReceivedGiftCodes/CODE/p2", false, false},
      {"p1", "GiftCodes/ReceivedGiftCodes/CODE", false, false},
      {"p1", "Anything/else", false, false},
  };
  for (const Case& c : cases) {
    const auto parts = LocalRealtimeDatabase::SplitPath(c.path);
    // SplitPath gives nothing for a malformed path, so this has to hold before parts is
    // dereferenced.
    ASSERT_TRUE(parts) << c.path;
    EXPECT_EQ(LocalRealtimeDatabase::Allowed(*parts, Access::Read, c.caller), c.read) << c.caller << " " << c.path;
    EXPECT_EQ(LocalRealtimeDatabase::Allowed(*parts, Access::Write, c.caller), c.write) << c.caller << " " << c.path;
  }
  // Refused are an empty path, an empty part (a trailing or doubled slash), and parts holding a
  // dot, #, $, square brackets or a line break. As dots are refused, ".." cannot climb out of a
  // branch.
  for (const char* refused : {"", "UserProfile/", "UserProfile//x", "UserProfile/a.b", "UserProfile/a#",
                              "UserProfile/$x", "UserProfile/[0]", "UserProfile/a\nb", "GiftCodes/../UserProfile"})
    EXPECT_FALSE(LocalRealtimeDatabase::SplitPath(refused)) << refused;
}

}  // namespace
}  // namespace online_test
