/*
 * Drives the local analytics, remote config, store and ad services directly, without the game on
 * top. Analytics calls take effect at once and can be read back from a list of reports. Remote
 * values take three steps: a fetch is asked for, the pump answers it, and activation makes the
 * values readable; until then the defaults answer. The overlay test opens the store dialog and the
 * ad placeholder together, steps one frame and measures what the canvases would draw.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalBilling.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/pump/ServicePump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace engine::services;

namespace {

using Report = LocalAnalytics::Report;

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is on disk before the next fetch reads it.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(AnalyticsTest, ReportsNothingUntilInitializedThenEverythingInOrder) {
  LocalAnalytics analytics;
  // Calls made before Initialize return false and are not saved up for later: the full list
  // compared at the end holds only the three made after it.
  EXPECT_FALSE(analytics.LogEvent("buttonPress", {{"location", "Game"}}));
  EXPECT_FALSE(analytics.SetUserProperty("stars", "3"));
  EXPECT_TRUE(analytics.reports().empty());

  ASSERT_TRUE(analytics.Initialize());
  EXPECT_TRUE(analytics.IsInitialized());
  // Parameters keep the order they were given in, not the order of their names.
  const AnalyticsParams params = {
      {"prvLocation", "Game"}, {"location", "Game"}, {"btnID", "7"}, {"gameMode", "Normal"}, {"level", "12"}};
  EXPECT_TRUE(analytics.LogEvent("buttonPress", params));
  EXPECT_TRUE(analytics.SetUserProperty("Coin", "250"));
  EXPECT_TRUE(analytics.LogEvent("level_up", {}));

  // A user property is reported in the same shape as an event, with its name also serving as the
  // key of its single parameter.
  const std::vector<Report> expected = {{Report::Event, "buttonPress", params},
                                        {Report::UserProperty, "Coin", {{"Coin", "250"}}},
                                        {Report::Event, "level_up", {}}};
  EXPECT_EQ(analytics.reports(), expected);
}

TEST(AnalyticsTest, AFailingServiceNeitherStartsNorReports) {
  LocalAnalytics analytics;
  analytics.SetFailing(true);
  EXPECT_THROW(analytics.Initialize(), ServiceError);
  EXPECT_FALSE(analytics.IsInitialized());
  // The service is still failing here, yet the call returns false and does not throw. Whether it
  // was initialized is checked before the fault is applied.
  EXPECT_FALSE(analytics.LogEvent("e", {}));

  analytics.SetFailing(false);
  ASSERT_TRUE(analytics.Initialize());
  analytics.SetFailing(true);
  EXPECT_THROW(analytics.LogEvent("e", {}), ServiceError);
  EXPECT_THROW(analytics.SetUserProperty("k", "v"), ServiceError);
  // Dropped rather than refused: nothing is reported and nothing is raised.
  analytics.faults()->Set("*", {FaultOutcome::Never, 0});
  EXPECT_FALSE(analytics.LogEvent("e", {}));
  EXPECT_TRUE(analytics.reports().empty());
}

TEST(AnalyticsTest, TheInstalledServiceIsTheOneInUse) {
  EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Analytics::Get()), nullptr);
  auto mine = std::make_unique<LocalAnalytics>();
  // Install takes ownership, so the test keeps a plain pointer for reading the reports. It must
  // not be used after the next Install, which replaces the service.
  LocalAnalytics* raw = mine.get();
  Analytics::Install(std::move(mine));
  Analytics::Get().Initialize();
  Analytics::Get().LogEvent("e", {});
  EXPECT_EQ(raw->reports().size(), 1u);
  Analytics::Install(nullptr);  // back to a fresh stand-in
  EXPECT_FALSE(Analytics::Get().IsInitialized());
}

// A fetch answered and activated, as the remote settings manager does over a frame.
static bool FetchNow(LocalRemoteConfig& config) {
  auto task = config.FetchAsync(0);
  // No world steps in these tests, so the pump is run by hand. Without this the task would stay
  // unanswered, since an answer never comes inside the call.
  ServicePump::Run();
  // Activate is reached only when the fetch completed; after a failed one the current values stay
  // as they are.
  return task->IsCompleted() && config.Activate();
}

TEST(RemoteConfigTest, AnswersDefaultsUntilReady) {
  LocalRemoteConfig config;
  config.SetOverrideFile(morvi_test::TempDir("remote-none") + "/none.json");
  // Set on the server's side, this 9 stays out of sight until a fetch has been activated. Before
  // that the registered default 5 is returned, ahead of the 7 passed in the call, which counts
  // only for keys that have no registered default.
  config.SetServerValue("continue_win_level", "9");
  config.SetDefaults({{"continue_win_level", "5"}});
  EXPECT_EQ(config.Info().status, FetchStatus::Pending);
  EXPECT_EQ(config.GetLong("continue_win_level", 7), 5);  // the registered default
  EXPECT_EQ(config.GetString("continue_lose_level", "d"), "d");

  ASSERT_TRUE(FetchNow(config));
  EXPECT_EQ(config.Info().status, FetchStatus::Success);
  EXPECT_EQ(config.GetLong("continue_win_level", 5), 9);
  EXPECT_EQ(config.GetLong("continue_lose_level", 3), 3);  // no value
}

TEST(RemoteConfigTest, ValuesReadAsTheAskedTypeOrGiveTheDefault) {
  LocalRemoteConfig config;
  config.SetOverrideFile(morvi_test::TempDir("remote-types") + "/none.json");
  // Each row's text is both the key and the value. In the number columns -7 is the default handed
  // to the getter, so it marks text that can't be read as that type: "2.5" gives 2.5 as a double
  // but -7 as a long. Spaces on either side make a number unreadable, and as a bool only 1, 0 and
  // the words count, in any case.
  struct Case {
    const char* text;
    std::int64_t asLong;
    double asDouble;
    int asBool;  // -1: the default
  } cases[] = {
      {"1", 1, 1.0, 1},
      {"0", 0, 0.0, 0},
      {"-42", -42, -42.0, -1},
      {"9223372036854775807", INT64_MAX, 9223372036854775807.0, -1},
      {"9223372036854775808", -7, 9223372036854775808.0, -1},  // too big for a long
      {"2.5", -7, 2.5, -1},
      {"1e3", -7, 1000.0, -1},
      {" 5", -7, -7.0, -1},
      {"5 ", -7, -7.0, -1},
      {"", -7, -7.0, -1},
      {"abc", -7, -7.0, -1},
      {"TRUE", -7, -7.0, 1},
      {"yes", -7, -7.0, 1},
      {"On", -7, -7.0, 1},
      {"f", -7, -7.0, 0},
      {"No", -7, -7.0, 0},
      {"off", -7, -7.0, 0},
  };
  for (const auto& c : cases) config.SetServerValue(c.text, c.text);
  ASSERT_TRUE(FetchNow(config));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    EXPECT_EQ(config.GetLong(c.text, -7), c.asLong);
    EXPECT_EQ(config.GetDouble(c.text, -7.0), c.asDouble);
    EXPECT_EQ(config.GetString(c.text, "d"), c.text);
    // Asked once with each default. Unreadable text follows the default both times, while a real
    // value gives the same answer twice; a single call could not tell the two apart.
    EXPECT_EQ(config.GetBool(c.text, true), c.asBool == -1 ? true : c.asBool == 1);
    EXPECT_EQ(config.GetBool(c.text, false), c.asBool == -1 ? false : c.asBool == 1);
  }
}

TEST(RemoteConfigTest, TheOverrideFileSetsValuesAtFetch) {
  const std::string dir = morvi_test::TempDir("remote-file");
  // Each JSON value is kept in a form the getters can read: true as a bool, 0.5 as a double, and
  // the list as compact JSON without its space. A null counts as no value, so the getter's own
  // default is returned.
  WriteFile(dir + "/remote.json",
            R"({"use_new_game_design": 0, "continue_win_moves": 7, "ratio": 0.5, "title": "Spring", "flag": true,
                "nothing": null, "list": [1, 2]})");
  LocalRemoteConfig config;
  config.SetOverrideFile(dir + "/remote.json");
  ASSERT_TRUE(FetchNow(config));
  EXPECT_EQ(config.GetLong("use_new_game_design", 1), 0);
  EXPECT_EQ(config.GetLong("continue_win_moves", 5), 7);
  EXPECT_EQ(config.GetDouble("ratio", 1.0), 0.5);
  EXPECT_EQ(config.GetString("title", ""), "Spring");
  EXPECT_TRUE(config.GetBool("flag", false));
  EXPECT_EQ(config.GetString("nothing", "d"), "d");
  EXPECT_EQ(config.GetString("list", ""), "[1,2]");

  // A broken file is ignored with a warning; the fetch still works and keeps the earlier values.
  std::vector<std::string> warnings;
  // The sink writes to a local vector, so it has to be taken off again before the test returns.
  Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level >= LogLevel::Warn) warnings.push_back(line);
  });
  WriteFile(dir + "/remote.json", R"({"use_new_game_design": )");
  EXPECT_TRUE(FetchNow(config));
  Log::SetSink({});
  EXPECT_EQ(warnings.size(), 1u);
  // The 0 comes from the first file. Had the broken one cleared the values, this would be the
  // default 1.
  EXPECT_EQ(config.GetLong("use_new_game_design", 1), 0);
}

TEST(RemoteConfigTest, TheDefaultOverrideFileIsInTheDataFolder) {
  const std::string dir = morvi_test::TempDir("remote-data");
  ScopedEnv env;
  env.Set("MORVI_DATA_DIR", dir);
  WriteFile(dir + "/remote_config.json", R"({"continue_lose_moves": 8})");
  // No override file is named, so the path is made from the data folder in the environment, which
  // has to be set before the fetch.
  LocalRemoteConfig config;
  ASSERT_TRUE(FetchNow(config));
  EXPECT_EQ(config.GetLong("continue_lose_moves", 5), 8);
}

TEST(RemoteConfigTest, AFailingFetchLeavesTheDefaults) {
  LocalRemoteConfig config;
  // The server holds a value different from the defaults asked for below. Getting 1 and true shows
  // that nothing of it came through the failed fetch.
  config.SetServerValue("use_new_game_design", "0");
  config.SetFailing(true);
  EXPECT_FALSE(FetchNow(config));
  EXPECT_EQ(config.Info().status, FetchStatus::Failure);
  EXPECT_EQ(config.Info().reason, FetchFailureReason::Error);
  EXPECT_EQ(config.GetLong("use_new_game_design", 1), 1);
  EXPECT_TRUE(config.GetBool("use_new_game_design", true));
}

// What the window shows of the local store and ads: a backdrop over the whole screen that darkens
// the game behind it, with the overlay's own parts on it.
class OverlayTest : public morvi_test::WorldTest {
 protected:
  // The overlay's graphics, bottom first, as they are drawn.
  static std::vector<Graphic*> Drawn(const std::string& root) {
    // Climbs from each graphic to the top of its tree and keeps it only if that topmost object has
    // the wanted name. A nested object of the same name doesn't count, and the drawing order of
    // the canvases is kept.
    std::vector<Graphic*> out;
    for (const Canvas::Item& item : Canvas::CollectAll())
      for (Transform* t = item.graphic->transform(); t; t = t->parent())
        if (t->gameObject()->name == root && !t->parent()) {
          out.push_back(item.graphic);
          break;
        }
    return out;
  }
  static Rect ScreenRectOf(Graphic* g) { return g->rectTransform()->GetScreenRect(); }
};

TEST_F(OverlayTest, TheStoreDialogAndTheAdPlaceholderDarkenTheWholeScreen) {
  Screen::width = 540;
  Screen::height = 960;
  LocalBilling store;
  store.SetPrice("pack", 1.99);
  store.Initialize({"pack"}, {});
  store.Update(0);
  store.SetWindowed(true);
  store.InitiatePurchase("pack");
  ASSERT_TRUE(store.dialogShowing());
  LocalAdNetwork ads;
  ads.SetWindowed(true);
  ads.ShowRewardedVideo();
  ASSERT_TRUE(ads.showing());
  World::Get().Step(1.f / 60);

  const Rect screen{0, 0, 540, 960};
  for (const char* root : {"TestStoreDialog", "AdPlaceholder"}) {
    SCOPED_TRACE(root);
    const std::vector<Graphic*> drawn = Drawn(root);
    // One graphic for the backdrop and at least one on top of it. It also has to stop the test
    // here, because taking the front of an empty list is undefined.
    ASSERT_GE(drawn.size(), 2u);
    Graphic* backdrop = drawn.front();
    const Rect at = ScreenRectOf(backdrop);
    EXPECT_NEAR(at.x, screen.x, 0.5f);
    EXPECT_NEAR(at.y, screen.y, 0.5f);
    EXPECT_NEAR(at.width, screen.width, 0.5f);
    EXPECT_NEAR(at.height, screen.height, 0.5f);
    // Nearly opaque and nearly black. At an alpha of 0.85 no more than 15 percent of the game's
    // picture shows through, and the three colour channels together stay under 0.3.
    EXPECT_GE(backdrop->color.a, 0.85f);
    EXPECT_LT(backdrop->color.r + backdrop->color.g + backdrop->color.b, 0.3f);
    // Everything else of it lies on the screen.
    for (Graphic* g : drawn) {
      const Rect r = ScreenRectOf(g);
      // A part that collapsed to no width would pass every bounds check below, so it is caught
      // first. The half pixel in the others allows for rounding in the layout.
      EXPECT_GT(r.width, 0) << g->gameObject()->name;
      EXPECT_GE(r.x, -0.5f) << g->gameObject()->name;
      EXPECT_LE(r.x + r.width, screen.width + 0.5f) << g->gameObject()->name;
      EXPECT_GE(r.y, -0.5f) << g->gameObject()->name;
      EXPECT_LE(r.y + r.height, screen.height + 0.5f) << g->gameObject()->name;
    }
  }
}
