// Remote settings: built-in defaults until the services are up and the one fetch of the run has
// been activated, then the server's values; the switches as the game reads them.
#include "ServicesFixture.h"

namespace online_test {
namespace {

class RemoteSettingsTest : public ServicesFixture {
 protected:
  // Gives up quietly after 20 frames, so a test that depends on the fetch checks IsInit itself.
  // Instance() is asked for only after Start has added the manager.
  void StartAndFetch() {
    OpenProfile();
    Start();
    for (int i = 0; i < 20 && !FirebaseRemoteManager::Instance()->IsInit; ++i) Step();
  }
};

TEST_F(RemoteSettingsTest, AServerValueReadsAsTheDefaultBeforeTheFetchAndAsItselfAfter) {
  // The value waits on the server side and must not show through before the fetch is activated.
  remote->SetServerValue(RemoteKey::ShowStarterPack, "2");
  // Read before any manager exists, so Get has to fall back on the built-in constant.
  EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ShowStarterPack), RemoteValue::ShowStarterPack);
  OpenProfile();
  Start();
  Step(1);  // analytics is up, the fetch not answered yet
  ASSERT_TRUE(manager().IsInit);
  // Two separate flags: analytics is ready one frame in, while the remote manager still waits for
  // its answer.
  EXPECT_FALSE(FirebaseRemoteManager::Instance()->IsInit);
  EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ShowStarterPack), 0);
  Step(2);
  ASSERT_TRUE(FirebaseRemoteManager::Instance()->IsInit);
  EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ShowStarterPack), 2);
  // Reading settings does not fetch again.
  EXPECT_EQ(remote->fetchCount, 1);
}

// A fetch that does not succeed ends the remote start all the same, and nothing is activated.
TEST_F(RemoteSettingsTest, AFetchThatDoesNotSucceedSetsIsInitAndKeepsTheDefaults) {
  struct Case {
    FaultOutcome outcome;
    const char* logged;
  } cases[] = {{FaultOutcome::Throttle, "Fetch throttled until "},
               {FaultOutcome::Fail, "Fetch failed for unknown reason"},
               {FaultOutcome::Cancel, "Fetch canceled."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // The cases share one test, so each begins like a new process: the old managers go with the
    // world, the profile is closed so that StartAndFetch can open it again, and the log is emptied
    // so that an earlier case's line cannot satisfy this one.
    engine::World::Get().Clear();
    ProfileManager::Close();
    logged.clear();
    CaptureLog();
    remote->faults()->Set("Fetch", {c.outcome, 0});
    // A value other than the default 0 is on offer, so the last check would notice if a failed
    // fetch were activated.
    remote->SetServerValue(RemoteKey::ShowStarterPack, "2");
    StartAndFetch();
    ASSERT_TRUE(FirebaseRemoteManager::Instance()->IsInit);
    EXPECT_TRUE(Logged(c.logged));
    // Logged after a failed fetch too: it marks the end of the remote start, not the arrival of
    // values.
    EXPECT_TRUE(Logged("---------------- Firebase Remote Init success ---------------"));
    EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ShowStarterPack), 0);
  }
}

TEST_F(RemoteSettingsTest, WithTheNetworkOffTheFetchFailsAndTheDefaultsStay) {
  // No fault is set here; the network switch by itself makes the fetch fail.
  Network::SetOnline(false);
  remote->SetServerValue(RemoteKey::ShowInter, "1");
  StartAndFetch();
  ASSERT_TRUE(FirebaseRemoteManager::Instance()->IsInit);
  EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ShowInter), 0);
}

// The two switches that had no registered default keep theirs when the server lacks them.
TEST_F(RemoteSettingsTest, EveryKeyTheGameReadsHasARegisteredDefault) {
  StartAndFetch();
  const auto& defaults = FirebaseRemoteManager::Instance()->defaults;
  // Together with the loop below this pins the set of registered keys, so registering another
  // setting means changing this number.
  EXPECT_EQ(defaults.size(), 18u);
  EXPECT_EQ(defaults.count(RemoteKey::EnableLevelZumbrel), 0u);
  for (const RemoteSetting& s : kRemoteSettings) {
    // The table also lists settings without a registered default; for those Get relies on the
    // built-in constant alone.
    if (!s.registered) continue;
    SCOPED_TRACE(s.key);
    ASSERT_EQ(defaults.count(s.key), 1u);
    EXPECT_EQ(defaults.at(s.key), s.defaultValue);
    // The config client holds values as text, so an integer default such as 0 reads back as "0".
    EXPECT_EQ(remote->Value(s.key), std::to_string(s.defaultValue));
  }
  EXPECT_TRUE(FirebaseRemoteManager::isEnableZumbrel());
  EXPECT_TRUE(FirebaseRemoteManager::isEnableCollectPuzzle());
}

TEST_F(RemoteSettingsTest, TheSwitchesReadTheirDefaultsAsTheGameExpects) {
  StartAndFetch();
  EXPECT_TRUE(FirebaseRemoteManager::isUserNotSpend());
  EXPECT_TRUE(FirebaseRemoteManager::isShowCollectStarChest());
  EXPECT_FALSE(FirebaseRemoteManager::isEnableStartLevel());  // "enable_start_menu" at its default 1
  EXPECT_TRUE(FirebaseRemoteManager::isEnableZumbrel());
  EXPECT_TRUE(FirebaseRemoteManager::isEnableCollectPuzzle());
  EXPECT_FALSE(FirebaseRemoteManager::isStopEventLocal());
  EXPECT_FALSE(FirebaseRemoteManager::isSpamClickCandies());
}

TEST_F(RemoteSettingsTest, TheSwitchesReadTheServersValues) {
  // Each switch is a plain function pointer beside the server text that should turn it away from,
  // or hold it at, its expected answer. Some read the opposite way: UserNotSpend "1" makes
  // isUserNotSpend false, and EnableStartMenu "0" makes isEnableStartLevel true.
  struct Case {
    const char* key;
    const char* server;
    bool (*read)();
    bool expected;
  } cases[] = {
      {RemoteKey::UserNotSpend, "1", &FirebaseRemoteManager::isUserNotSpend, false},
      {RemoteKey::ShowCollectStarChest, "2", &FirebaseRemoteManager::isShowCollectStarChest, false},  // tests for 1
      {RemoteKey::EnableStartMenu, "0", &FirebaseRemoteManager::isEnableStartLevel, true},
      {RemoteKey::UseNewGameDesign, "0", &FirebaseRemoteManager::isEnableZumbrel, false},
      {RemoteKey::EnableCollectPuzzle, "2", &FirebaseRemoteManager::isEnableCollectPuzzle, false},
      {RemoteKey::StopEventLocal, "1", &FirebaseRemoteManager::isStopEventLocal, true},
      {RemoteKey::SpamClick, "1", &FirebaseRemoteManager::isSpamClickCandies, false},  // never on
  };
  // All values are set before the single start, because there is one fetch per run; the keys are
  // distinct, so the cases do not disturb each other.
  for (const Case& c : cases) remote->SetServerValue(c.key, c.server);
  remote->SetServerValue(RemoteKey::ContinueWinLevel, "not a number");
  StartAndFetch();
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.key << "=" << c.server;
  // Text that is no number counts as no value, and the built-in default is used.
  EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ContinueWinLevel), RemoteValue::ContinueWinLevel);
}

}  // namespace
}  // namespace online_test
