/*
 * Checks a frame-driven clock and its task scheduler, then calendar arithmetic and screen-shape
 * tests. The fixture fixes the device's UTC time and the time zone, so expected times are exact. A
 * test starts the clock by adding a TrueTime component, schedules counting tasks and steps the
 * world, which runs the tasks that are due. The scheduler's state is static, so the fixture clears
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ThisPlatform.h"
#include "support/TestWorld.h"

namespace {

const DateTime kUtc = DateTime::FromDate(2024, 6, 1, 12, 0, 0);

// A task that counts its calls; its action runs `step` (by default: the next call a second later).
struct CountingTask : ScheduledTask {
  // The log is borrowed, so it must outlive the task's last call; null means no logging.
  explicit CountingTask(std::string id, std::vector<std::string>* log = nullptr) : log_(log) {
    uniqueID = std::move(id);
  }
  // The first call is due at the very time the task starts, so the next pass over the tasks runs
  // it.
  std::optional<NextCall> OnStart(DateTime time) override {
    ++starts;
    startedAt = time;
    return NextCall{[this] { Call(); }, time};
  }
  // With no step set, nextCall stays as it was and remains due, so the task runs again each frame:
  // "After" below reaches 2 calls in 2 frames.
  void Call() {
    ++calls;
    if (log_) log_->push_back(uniqueID);
    if (step) step(*this);
  }
  int starts = 0, calls = 0;
  DateTime startedAt;
  std::function<void(CountingTask&)> step;
  std::vector<std::string>* log_;
};

class TrueTimeTest : public morvi_test::WorldTest {
 protected:
  // The old TZ is copied into a string before SetZone overwrites it, because setenv may invalidate
  // the pointer getenv gave. An unset TZ is kept as nullopt, distinct from an empty one.
  void SetUp() override {
    WorldTest::SetUp();
    TrueTime::Clear();
    savedTz_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
    SetZone("UTC0");
    struct FixedClock : DeviceClock {
      DateTime UtcNow() const override { return kUtc; }
    };
    // Static, because TrueTime keeps a pointer to it after SetUp returns.
    static const FixedClock clock{};
    TrueTime::deviceClock = &clock;
  }
  // The zone and the forced reachability are process-wide and would leak into later tests. tzset
  // makes the C library take up the restored TZ.
  void TearDown() override {
    TrueTime::deviceClock = nullptr;
    if (savedTz_) setenv("TZ", savedTz_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    engine::Device::ForceInternetReachable(std::nullopt);
    WorldTest::TearDown();
    TrueTime::Clear();
  }
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  TrueTime* StartClock() { return engine::GameObject::Create("Clock")->AddComponent<TrueTime>(); }
  std::optional<std::string> savedTz_;
};

TEST_F(TrueTimeTest, NowIsTheLocalTimeOfTheDevice) {
  EXPECT_FALSE(TrueTime::IsKnown());
  try {
    TrueTime::Now();
    FAIL() << "no error before the first reading";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Current time is unknow. NTP servers are not avaliable.");
  }
  // POSIX zone strings count hours west of UTC as positive, hence the minus sign: 12:00 UTC reads
  // 19:00 here.
  SetZone("ICT-7");  // seven hours east of UTC
  StartClock();
  ASSERT_TRUE(TrueTime::IsKnown());
  EXPECT_EQ(TrueTime::Zone(), TimeSpan::FromHours(7));
  EXPECT_EQ(TrueTime::Now(), kUtc + TimeSpan::FromHours(7));
  EXPECT_EQ(TrueTime::NowLocal(), TrueTime::Now());  // the local time, not seven more hours
}

TEST_F(TrueTimeTest, ClockFollowsTheFrameTimeWithoutDrift) {
  StartClock();
  const DateTime start = TrueTime::Now();
  double injected = 0;
  const float frames[] = {1.f / 60, 1.f / 30, 0.0123f, 1.f / 60, 0.05f};
  // The five frame lengths add up to about 0.129 s, so 10000 frames cover about 258 s. Cutting
  // each frame to whole milliseconds would lose almost 4 s, far over the 1 ms allowed.
  for (int i = 0; i < 10000; ++i) {
    const float dt = frames[i % 5];
    engine::World::Get().Step(dt);
    injected += dt;
  }
  const double elapsed = (TrueTime::Now() - start).TotalSeconds();
  EXPECT_NEAR(elapsed, injected, 0.001);
  // The time scale does not touch the clock.
  engine::Time::timeScale = 0;
  const DateTime before = TrueTime::Now();
  engine::World::Get().Step(0.5f);
  // The clock ignores the scale of 0 but keeps to the frame-length cap: a 0.5 s step moves it by
  // maximumDeltaTime.
  EXPECT_NEAR((TrueTime::Now() - before).TotalSeconds(), engine::Time::maximumDeltaTime, 1e-6);
}

TEST_F(TrueTimeTest, TasksWithOneIdReplaceEachOther) {
  StartClock();
  auto older = std::make_shared<CountingTask>("Life");
  auto newer = std::make_shared<CountingTask>("Life");
  auto other = std::make_shared<CountingTask>("");
  auto another = std::make_shared<CountingTask>("");
  TrueTime::Schedule(older);
  EXPECT_EQ(older->starts, 1);  // initialised at once while the clock is known
  EXPECT_EQ(older->startedAt, TrueTime::Now());
  TrueTime::Schedule(other);
  TrueTime::Schedule(another);  // empty ids never replace
  TrueTime::Schedule(newer);
  ASSERT_EQ(TrueTime::tasks.size(), 3u);
  // Replacing removes the older task and appends the newer one, so the order is other, another,
  // newer.
  EXPECT_EQ(TrueTime::tasks[2], newer);
  engine::World::Get().Step(1.f / 60);
  EXPECT_EQ(older->calls, 0);
  EXPECT_GE(newer->calls, 1);
}

TEST_F(TrueTimeTest, TasksScheduledBeforeTheReadingStartInCallOrder) {
  std::vector<std::string> order;
  auto a = std::make_shared<CountingTask>("A", &order);
  auto b = std::make_shared<CountingTask>("B", &order);
  auto a2 = std::make_shared<CountingTask>("A", &order);
  TrueTime::Schedule(a);
  TrueTime::Schedule(b);
  TrueTime::Schedule(a2);
  EXPECT_EQ(a->starts + b->starts, 0);
  StartClock();
  ASSERT_EQ(TrueTime::tasks.size(), 2u);
  EXPECT_EQ(TrueTime::tasks[0], b);
  EXPECT_EQ(TrueTime::tasks[1], a2);
  EXPECT_EQ(a->starts, 1);                                 // it was scheduled, then replaced
  // Both A tasks log the same id. This "A" comes from a2, since a was replaced before the pass.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));  // the first pass ran in the same frame
}

TEST_F(TrueTimeTest, TaskThatUnschedulesItselfFinishesThePassAndIsGoneNextFrame) {
  StartClock();
  std::vector<std::string> order;
  auto quitter = std::make_shared<CountingTask>("Q", &order);
  auto after = std::make_shared<CountingTask>("After", &order);
  quitter->step = [](CountingTask& t) { TrueTime::Unschedule(&t); };
  TrueTime::Schedule(quitter);
  TrueTime::Schedule(after);
  engine::World::Get().Step(1.f / 60);
  // Leaving in mid-pass does not disturb the tasks behind it: After still runs in the same frame.
  EXPECT_EQ(order, (std::vector<std::string>{"Q", "After"}));
  engine::World::Get().Step(1.f / 60);
  EXPECT_EQ(quitter->calls, 1);
  EXPECT_EQ(after->calls, 2);
  ASSERT_EQ(TrueTime::tasks.size(), 1u);

  // A task whose action clears its own next call leaves at the next frame too.
  auto done = std::make_shared<CountingTask>("Done");
  done->step = [](CountingTask& t) { t.nextCall.reset(); };
  TrueTime::Schedule(done);
  engine::World::Get().Step(1.f / 60);  // runs and clears its call
  engine::World::Get().Step(1.f / 60);  // asks to leave
  engine::World::Get().Step(1.f / 60);  // gone
  EXPECT_EQ(done->calls, 1);
  EXPECT_EQ(TrueTime::tasks.size(), 1u);
}

TEST_F(TrueTimeTest, NextCallRunsWhenItsTimeHasCome) {
  StartClock();
  auto task = std::make_shared<CountingTask>("Tick");
  task->step = [](CountingTask& t) { t.SetNextCall([&t] { t.Call(); }, 1.0); };
  TrueTime::Schedule(task);
  // The first call comes in frame 1 and the second is due a second after it, so 59 frames give one
  // call and 61 give two.
  engine::World::Get().Run(59, 1.f / 60);
  EXPECT_EQ(task->calls, 1);
  engine::World::Get().Run(2, 1.f / 60);
  EXPECT_EQ(task->calls, 2);
}

TEST_F(TrueTimeTest, ConnectivityProbeReportsThroughARoutine) {
  struct Runner : engine::Component {};
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
  for (bool reachable : {true, false}) {
    engine::Device::ForceInternetReachable(reachable);
    std::optional<bool> answer;
    TrueTime::CheckInternetConnection(runner, [&](bool ok) { answer = ok; });
    // The limit of 200 frames, about 3.3 s of game time, keeps a missing answer from hanging the
    // test.
    for (int i = 0; i < 200 && !answer; ++i) engine::World::Get().Step(1.f / 60);
    EXPECT_EQ(answer, reachable);
  }
  std::optional<bool> none;
  // With no component to run the routine on, the answer is false before the call returns; no frame
  // is stepped.
  TrueTime::CheckInternetConnection(nullptr, [&](bool ok) { none = ok; });
  EXPECT_EQ(none, false);
  EXPECT_EQ(TrueTime::SwapEndianness(0x11223344u), 0x44332211u);
}

TEST(DateTimeTest, TicksCountFromTheYearOne) {
  EXPECT_EQ(DateTime::FromDate(1, 1, 1).ticks, 0);
  EXPECT_EQ(DateTime::FromDate(1970, 1, 1).ticks, DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::FromDate(2015, 1, 1).ticks, 635556672000000000);
  // A tick is 100 ns, so 9999999 ticks past the last whole second is the last tick of year 9999.
  EXPECT_EQ(DateTime::FromDate(9999, 12, 31, 23, 59, 59).ticks + 9999999, DateTime::MaxTicks);
  const DateTime leap = DateTime::FromDate(2024, 2, 29, 13, 5, 9);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.DayOfYear(), 60);
  EXPECT_EQ(leap.Hour() * 10000 + leap.Minute() * 100 + leap.Second(), 130509);
  EXPECT_EQ(leap.Date(), DateTime::FromDate(2024, 2, 29));
  EXPECT_EQ(DateTime::FromDate(2023, 12, 31).DayOfYear(), 365);
}

TEST(ThisPlatformTest, ScreenShapes) {
  struct Case {
    int w, h;
    bool iphoneX, tablet;
  };
  // By height over width, 2.17 and 2.1 count as the long phone, 1.33 as the tablet, and 1.78 and
  // 1.6 as neither. The tablet's shape on its side, 0.75, is not a tablet either.
  const Case cases[] = {{1080, 2340, true, false},  {1080, 1920, false, false}, {1536, 2048, false, true},
                        {1600, 2560, false, false}, {1000, 2100, true, false},  {2048, 1536, false, false}};
  const int savedW = engine::Screen::width, savedH = engine::Screen::height;
  for (const Case& c : cases) {
    engine::Screen::width = c.w;
    engine::Screen::height = c.h;
    EXPECT_EQ(ThisPlatform::IsIphoneX(), c.iphoneX) << c.w << "x" << c.h;
    EXPECT_EQ(ThisPlatform::IsTablet(), c.tablet) << c.w << "x" << c.h;
  }
  engine::Screen::width = savedW;
  engine::Screen::height = savedH;
}

}  // namespace
