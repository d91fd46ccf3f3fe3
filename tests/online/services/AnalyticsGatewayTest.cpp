// The analytics gateway over the local client: what it reports reaches the events and
// user-properties tables in the data folder, and a refusing client never reaches the caller.
#include <sqlite3.h>

#include <map>

#include "ServicesFixture.h"

namespace online_test {
namespace {

class AnalyticsGatewayTest : public ServicesFixture {
 protected:
  void StartUp() {
    OpenProfile();
    Start();
    Step(3);
    ASSERT_TRUE(manager().IsInit);
  }
};

TEST_F(AnalyticsGatewayTest, EventsAndPropertiesReachTheTablesInTheDataFolder) {
  StartUp();
  manager().buttonPress("MenuScene", "PopupSetting", "Btn_Notification", "", "");
  manager().LogEvent("play_level_3");
  manager().moneyChange("BuyBooster", "coin", 0, "PopupShop", ItemID::BreakNChips, "", "");
  manager().Props_Coin(250);
  manager().Props_Coin(240);
  const auto rows = LocalAnalytics::ReadEvents(analytics->File());
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].name, "buttonPress");
  // Parameters in the catalogue's order, as a JSON object.
  EXPECT_EQ(
      (*rows)[0].params,
      R"({"prvLocation":"MenuScene","location":"PopupSetting","btnID":"Btn_Notification","gameMode":"","level":""})");
  EXPECT_EQ((*rows)[1].name, "play_level_3");
  EXPECT_EQ((*rows)[1].params, "{}");
  // A change of exactly 0 is a spend.
  EXPECT_EQ((*rows)[2].name, "spend_virtual_currency");
  EXPECT_EQ(
      (*rows)[2].params,
      R"({"item_name":"BreakNChips","virtual_currency_name":"coin","value":"0","location":"PopupShop","gameMode":"","level":""})");
  EXPECT_LT((*rows)[0].seq, (*rows)[1].seq);
  EXPECT_EQ((*rows)[0].time.size(), 24u);  // 2026-12-28T17:30:05.123Z

  const auto properties = LocalAnalytics::ReadUserProperties(analytics->File());
  ASSERT_TRUE(properties);
  std::map<std::string, std::string> byKey(properties->begin(), properties->end());
  EXPECT_EQ(byKey.at("Coin"), "240");  // the last value of each
  EXPECT_EQ(byKey.at("playDayTotal"), "1");
  EXPECT_EQ(LocalAnalytics::ReadEvents(analytics->File(), "play_level_3")->size(), 1u);
}

TEST_F(AnalyticsGatewayTest, TheEventsTableOnlyGrows) {
  StartUp();
  manager().LogEvent("show_video");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(analytics->File().c_str(), &db), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(db, "UPDATE events SET name = 'x'", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(db, "DELETE FROM events", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(LocalAnalytics::ReadEvents(analytics->File())->size(), 1u);
}

// Every operation swallows a refusal of the client, the parameterless event too, and logs it.
TEST_F(AnalyticsGatewayTest, ARefusingClientNeverReachesTheCaller) {
  StartUp();
  CaptureLog();
  analytics->faults()->Set("*", {FaultOutcome::Fail, 0});
  EXPECT_NO_THROW(manager().LogEvent("show_inter"));
  EXPECT_NO_THROW(manager().level_up("4"));
  EXPECT_NO_THROW(manager().Props_stars(9));
  EXPECT_TRUE(Logged("the analytics event show_inter was not sent"));
  EXPECT_TRUE(Logged("the analytics property stars was not set"));
  EXPECT_EQ(LocalAnalytics::ReadEvents(analytics->File(), "show_inter")->size(), 0u);
}

TEST_F(AnalyticsGatewayTest, ADelayedReportIsWrittenThatManyFramesLater) {
  StartUp();
  analytics->faults()->Set("LogEvent", {FaultOutcome::Delay, 2});
  manager().tutorial_begin("level1");
  analytics->faults()->Clear();
  manager().tutorial_complete("level1");
  Step(1);
  auto rows = LocalAnalytics::ReadEvents(analytics->File());
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(rows->back().name, "tutorial_complete");
  Step(3);
  rows = LocalAnalytics::ReadEvents(analytics->File());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ(rows->back().name, "tutorial_begin");
  EXPECT_EQ(rows->back().params, R"({"tutorial_id":"level1"})");
}

// The client's sign-up-method property follows the login type.
TEST_F(AnalyticsGatewayTest, TheSignUpMethodNamesTheLoginType) {
  StartUp();
  EXPECT_EQ(Property("sign_up_method"), "None");
  manager().SetSignUpMethod("Facebook");
  EXPECT_EQ(Property("sign_up_method"), "Facebook");
}

}  // namespace
}  // namespace online_test
