#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
struct Runner : Component {};

class RoutineTest : public morvi_test::WorldTest {
 protected:
  Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};
}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
  auto* r = MakeRunner();
  int steps = 0;
  auto body = [&]() -> Routine {
    ++steps;
    co_await NextFrame();
    ++steps;
  };
  r->StartCoroutine(body());
  EXPECT_EQ(steps, 1);
  World::Get().Step(0.016f);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, OneSecondAtHalfTimeScaleTakesTwoSeconds) {
  auto* r = MakeRunner();
  Time::timeScale = 0.5f;
  double resumedAt = -1;
  auto body = [&]() -> Routine {
    co_await Seconds(1);
    resumedAt = Time::unscaledTime;
  };
  r->StartCoroutine(body());
  for (int i = 0; i < 300 && resumedAt < 0; ++i) World::Get().Step(0.1f);
  EXPECT_NEAR(resumedAt, 2.0, 1e-6);
}

TEST_F(RoutineTest, ScaledWaitNeverEndsAtTimeScaleZero) {
  auto* r = MakeRunner();
  Time::timeScale = 0;
  bool resumed = false;
  auto body = [&]() -> Routine {
    co_await Seconds(0.1);
    resumed = true;
  };
  r->StartCoroutine(body());
  World::Get().Run(100, 0.1f);
  EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, RoutineOfDestroyedObjectNeverRunsAgain) {
  auto* r = MakeRunner();
  int steps = 0;
  auto body = [&]() -> Routine {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  };
  r->StartCoroutine(body());
  World::Get().Step(0.016f);
  EXPECT_EQ(steps, 2);
  Ref<Runner> ref(r);
  GameObject::Destroy(r->gameObject());
  EXPECT_TRUE(ref);  // readable until the end of the frame
  World::Get().Run(5);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, NestedRoutinesYieldValuesToTheirRunner) {
  auto* r = MakeRunner();
  std::vector<int> seen;
  bool finished = false;
  auto step = []() -> Routine {
    co_yield 3;
    co_yield 4;
    co_await NextFrame();
    co_yield 5;
  };
  auto runner = [&]() -> Routine {
    co_await Nested(step(), [&](const std::any& v) {
      seen.push_back(std::any_cast<int>(v));
      return true;
    });
    finished = true;
  };
  r->StartCoroutine(runner());
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
  World::Get().Step(0.016f);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(finished);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesInTheFrameItEnds) {
  auto* r = MakeRunner();
  long endedFrame = -1, resumedFrame = -2;
  auto worker = [&]() -> Routine {
    co_await Seconds(0.05);
    endedFrame = Time::frameCount;
  };
  auto waiter = [&](RoutineHandle h) -> Routine {
    co_await h;
    resumedFrame = Time::frameCount;
  };
  auto h = r->StartCoroutine(worker());
  r->StartCoroutine(waiter(h));
  World::Get().Run(10, 0.02f);
  EXPECT_EQ(endedFrame, resumedFrame);
}

TEST_F(RoutineTest, StopByNameAndDeactivation) {
  auto* r = MakeRunner();
  int a = 0, b = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  r->StartCoroutine(loop(a), "A");
  r->StartCoroutine(loop(b), "B");
  r->StopCoroutine("A");
  World::Get().Run(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  World::Get().Run(3);
  EXPECT_EQ(b, 4);  // stopped routines do not come back
}

TEST_F(RoutineTest, ConditionAndEndOfFrameAndFixedStepWaits) {
  auto* r = MakeRunner();
  bool flag = false, untilDone = false;
  int fixedSteps = 0;
  auto waitFlag = [&]() -> Routine {
    co_await Until([&] { return flag; });
    untilDone = true;
  };
  auto countFixed = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      ++fixedSteps;
    }
  };
  r->StartCoroutine(waitFlag());
  r->StartCoroutine(countFixed());
  World::Get().Step(0.1f);
  EXPECT_FALSE(untilDone);
  EXPECT_EQ(fixedSteps, 5);
  flag = true;
  World::Get().Step(0.1f);
  EXPECT_TRUE(untilDone);
}

// A fixed-step wait with an idle question: passed by while the question says idle, resumed on
// the first fixed step it does not, at its own place among the routines of that step.
TEST_F(RoutineTest, FixedStepUnlessIdleSkipsIdleStepsAndKeepsTheOrder) {
  auto* r = MakeRunner();
  struct Sleeper {
    bool idle = true;
    int asked = 0;
  } sleeper;
  auto isIdle = [](const void* of) {
    auto* s = static_cast<Sleeper*>(const_cast<void*>(of));
    ++s->asked;
    return s->idle;
  };
  std::vector<char> order;
  auto sleeping = [&]() -> Routine {
    for (;;) {
      co_await FixedStepUnlessIdle(isIdle, &sleeper);
      order.push_back('s');
    }
  };
  auto before = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      order.push_back('b');
      if (order.size() == 3) sleeper.idle = false;  // wakes the sleeper within this very step
    }
  };
  r->StartCoroutine(before());
  r->StartCoroutine(sleeping());
  World::Get().Step(0.02f);  // one fixed step each
  World::Get().Step(0.02f);
  EXPECT_EQ(order, (std::vector<char>{'b', 'b'}));
  EXPECT_EQ(sleeper.asked, 2);
  World::Get().Step(0.02f);  // woken by the routine before it: resumed in the same step
  World::Get().Step(0.02f);
  EXPECT_EQ(order, (std::vector<char>{'b', 'b', 'b', 's', 'b', 's'}));
  sleeper.idle = true;
  const int asked = sleeper.asked;
  World::Get().Step(0);  // no fixed step: not even asked
  EXPECT_EQ(sleeper.asked, asked);
  World::Get().Step(0.02f);
  EXPECT_EQ(order.back(), 'b');
}

// A routine parked on its alarm: asked once, then left alone until the alarm goes off. Woken by
// a routine ahead of it in the walk it runs in that very step, at its place; woken by one behind
// it, in the next step (where a question asked at every step would have seen the change); woken
// while still idle, it is asked once more and parked again without running. The questions are
// counted by the world (a debug build asks parked routines too, to check their wakes).
TEST_F(RoutineTest, AParkedRoutineIsAskedAgainOnlyWhenWokenAndRunsWhereAPolledOneWould) {
  auto* r = MakeRunner();
  struct Sleeper {
    bool idle = true;
    RoutineAlarm alarm;
  } sleeper;
  auto isIdle = [](const void* of) { return static_cast<const Sleeper*>(of)->idle; };
  World& world = World::Get();
  auto asked = [&, from = world.idleQuestions()] { return world.idleQuestions() - from; };
  std::vector<char> order;
  int step = 0;
  // Each wakes the sleeper, idle no more, at one step of its own.
  int beforeWakesAt = -1, afterWakesAt = -1;
  auto before = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      ++step;
      order.push_back('b');
      if (step == beforeWakesAt) {
        sleeper.idle = false;
        sleeper.alarm.Wake();
      }
    }
  };
  auto sleeping = [&]() -> Routine {
    for (;;) {
      co_await FixedStepAsleepWhileIdle(isIdle, &sleeper, &sleeper.alarm);
      order.push_back('s');
      sleeper.idle = true;
    }
  };
  auto after = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      order.push_back('a');
      if (step == afterWakesAt) {
        sleeper.idle = false;
        sleeper.alarm.Wake();
      }
    }
  };
  r->StartCoroutine(before());
  r->StartCoroutine(sleeping());
  r->StartCoroutine(after());
  world.Run(3, 0.02f);  // one fixed step a frame
  EXPECT_EQ(asked(), 1u) << "asked once, then parked";
  EXPECT_EQ(world.asleepCount(), 1u);

  sleeper.alarm.Wake();  // still idle: asked at the next step, not run
  world.Run(2, 0.02f);
  EXPECT_EQ(asked(), 2u);
  EXPECT_EQ(world.asleepCount(), 1u);
  EXPECT_EQ(std::count(order.begin(), order.end(), 's'), 0) << "never run while idle";

  order.clear();
  beforeWakesAt = step + 1;
  World::Get().Step(0.02f);
  EXPECT_EQ(order, (std::vector<char>{'b', 's', 'a'})) << "woken ahead of the walk: runs in this step";
  World::Get().Step(0.02f);  // idle again: parked
  EXPECT_EQ(World::Get().asleepCount(), 1u);

  order.clear();
  afterWakesAt = step + 1;
  World::Get().Step(0.02f);
  World::Get().Step(0.02f);
  EXPECT_EQ(order, (std::vector<char>{'b', 'a', 'b', 's', 'a'})) << "woken behind the walk: runs in the next step";
}

// A parked routine stopped (by handle, or with its object) leaves the world's count of parked
// routines, and a later wake of its alarm finds nothing to put back.
TEST_F(RoutineTest, AParkedRoutineThatIsStoppedIsGoneForGood) {
  RoutineAlarm alarm;
  int runs = 0;
  bool idle = true;
  auto sleeping = [&]() -> Routine {
    for (;;) {
      co_await FixedStepAsleepWhileIdle([](const void* of) { return *static_cast<const bool*>(of); }, &idle, &alarm);
      ++runs;
    }
  };
  auto* byHandle = MakeRunner();
  auto* withObject = MakeRunner();
  RoutineHandle handle = byHandle->StartCoroutine(sleeping());
  withObject->StartCoroutine(sleeping());
  World::Get().Step(0.02f);
  ASSERT_EQ(World::Get().asleepCount(), 2u);
  byHandle->StopCoroutine(handle);
  EXPECT_EQ(World::Get().asleepCount(), 1u);
  GameObject::Destroy(withObject->gameObject());
  World::Get().Step(0.02f);
  EXPECT_EQ(World::Get().asleepCount(), 0u);
  idle = false;
  alarm.Wake();
  World::Get().Run(2, 0.02f);
  EXPECT_EQ(runs, 0);
}

// What every parked routine reads alike is left to the world's check, which runs before the walk
// and after each routine the walk resumes: a change made by a routine ahead of a parked one wakes
// it within the same step, as a question asked at every step would have seen it.
TEST_F(RoutineTest, TheAsleepCheckSeesAChangeBeforeTheWalkReachesAParkedRoutine) {
  static bool shared = true;  // what the parked routine reads
  static bool seen = true;    // what the check last saw
  static int checks = 0;
  shared = seen = true;
  checks = 0;
  World::Get().SetAsleepCheck([] {
    ++checks;
    if (shared != seen) {
      seen = shared;
      World::Get().WakeAllAsleep();
    }
  });
  RoutineAlarm alarm;
  std::vector<char> order;
  bool changeNow = false;
  auto changer = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      order.push_back('c');
      if (changeNow) shared = false;
    }
  };
  auto sleeping = [&]() -> Routine {
    for (;;) {
      co_await FixedStepAsleepWhileIdle([](const void*) { return shared; }, nullptr, &alarm);
      order.push_back('s');
      shared = seen = true;
    }
  };
  auto* r = MakeRunner();
  r->StartCoroutine(changer());
  r->StartCoroutine(sleeping());
  World::Get().Step(0.02f);
  ASSERT_EQ(World::Get().asleepCount(), 1u);
  checks = 0;
  World::Get().Step(0.02f);
  EXPECT_EQ(checks, 2) << "before the walk and after the one routine it resumed";
  order.clear();
  changeNow = true;
  World::Get().Step(0.02f);
  EXPECT_EQ(order, (std::vector<char>{'c', 's'}));
  World::Get().SetAsleepCheck(nullptr);
}

// A transform's position wakes the routines parked on its alarm when it is set to anything but
// zero, by whatever path: assignment, a world position, a new parent that keeps the world one.
TEST_F(RoutineTest, APositionOffZeroWakesWhatIsParkedOnIt) {
  struct Case {
    const char* name;
    void (*move)(Transform* t, Transform* elsewhere);
    bool wakes;
  };
  const Case cases[] = {
      {"set to zero", [](Transform* t, Transform*) { t->localPosition = Vector3::zero(); }, false},
      {"assigned",
       [](Transform* t, Transform*) {
         t->localPosition = {0, 0.5f, 0};
       },
       true},
      {"placed in the world",
       [](Transform* t, Transform*) {
         t->SetPosition({3, 0, 0});
       },
       true},
      {"moved under another parent", [](Transform* t, Transform* elsewhere) { t->SetParent(elsewhere, true); }, true},
  };
  for (const Case& c : cases) {
    auto* r = MakeRunner();
    Transform* t = r->transform();
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();
    elsewhere->localPosition = {1, 1, 0};
    auto atZero = [&]() -> Routine {
      for (;;) co_await FixedStepAsleepWhileIdle([](const void*) { return true; }, nullptr, &t->localPosition.alarm());
    };
    const unsigned long long from = World::Get().idleQuestions();
    r->StartCoroutine(atZero());
    World::Get().Step(0.02f);
    ASSERT_EQ(World::Get().idleQuestions() - from, 1u) << c.name;
    c.move(t, elsewhere);
    World::Get().Step(0.02f);
    EXPECT_EQ(World::Get().idleQuestions() - from, c.wakes ? 2u : 1u) << c.name;
    GameObject::Destroy(r->gameObject());
    GameObject::Destroy(elsewhere->gameObject());
    World::Get().Step(0);
  }
}

// A component keeps count of its routines that have neither ended nor been stopped, so that
// stopping those of a component that runs none costs nothing: every way a routine ends (it
// returns, it is stopped by name or by handle, it stops itself while running) must leave the
// count right, or a later stop would skip routines that still run.
TEST_F(RoutineTest, StopsStillReachEveryRunningRoutineAfterOthersEndedInEachWay) {
  auto* r = MakeRunner();
  int kept = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  auto once = []() -> Routine { co_await NextFrame(); };
  auto stopsItself = [](Runner* self) -> Routine {
    self->StopCoroutine("self");
    co_await NextFrame();
  };
  r->StartCoroutine(once());                            // ends after a frame
  r->StartCoroutine([]() -> Routine { co_return; }());  // ends at once
  RoutineHandle byHandle = r->StartCoroutine(loop(kept));
  r->StopCoroutine(byHandle);
  r->StopCoroutine(byHandle);  // twice: counted off once
  r->StartCoroutine(stopsItself(r), "self");
  r->StopCoroutine("nothing by this name");
  kept = 0;
  r->StartCoroutine(loop(kept), "kept");
  World::Get().Run(2);
  EXPECT_EQ(kept, 3);
  r->StopAllCoroutines();
  World::Get().Run(2);
  EXPECT_EQ(kept, 3) << "the last routine was not stopped";
  // And by name, after the count went to zero and up again.
  int again = 0;
  r->StartCoroutine(loop(again), "again");
  r->StopCoroutine("again");
  World::Get().Run(2);
  EXPECT_EQ(again, 1);
}

// The world keeps the waiting routines by the step that can resume them; a routine that changes
// the kind of its wait changes list, and must still run at its own place (its start order) among
// the routines of the step, and a routine leaving the list mid-step must not make the step pass
// by the next one.
TEST_F(RoutineTest, RoutinesChangingTheirKindOfWaitKeepTheirStartOrderInEveryStep) {
  auto* r = MakeRunner();
  std::string log;
  auto a = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      log += 'a';
      co_await NextFrame();
      log += 'A';
    }
  };
  auto b = [&]() -> Routine {
    for (;;) {
      co_await FixedStep();
      log += 'b';
    }
  };
  auto c = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      log += 'C';
      co_await FixedStep();
      log += 'c';
      co_await EndOfFrame();
      log += 'e';
    }
  };
  r->StartCoroutine(a());
  r->StartCoroutine(b());
  r->StartCoroutine(c());
  struct Frame {
    float dt;
    const char* log;  // what the frame adds
  };
  const Frame frames[] = {
      {0.04f, "abbC"},  // two fixed steps: a leaves for the frame's routines after the first
      {0.02f, "bcAe"},  // a is back on the fixed step, ahead of c, at the end of the frame
      {0.02f, "abC"},   // a before b again, as started
      {0.f, "A"},       // no fixed step
      {0.02f, "abce"},
  };
  for (const Frame& f : frames) {
    log.clear();
    World::Get().Step(f.dt);
    EXPECT_EQ(log, f.log) << "frame of " << f.dt << " s";
  }
}

// A routine woken within a fixed step by the end of the routine it waits for, and then waiting
// for the fixed step, runs again in that very step when it was started after the one that ended,
// and in the next step when it was started before it.
TEST_F(RoutineTest, RoutineWokenWithinAFixedStepRunsInItWhenStartedAfterTheOneThatWokeIt) {
  auto* r = MakeRunner();
  std::string log;
  RoutineHandle ending;
  auto waitFor = [&](char name) -> Routine {
    co_await NextFrame();
    co_await ending;
    log += name;
    co_await FixedStep();
    log += char(name - 'a' + 'A');
  };
  auto ends = [&]() -> Routine {
    co_await FixedStep();
    co_await FixedStep();
    log += 'x';
  };
  auto early = waitFor('e');
  auto late = waitFor('l');
  r->StartCoroutine(std::move(early));
  ending = r->StartCoroutine(ends());
  r->StartCoroutine(std::move(late));
  World::Get().Step(0.02f);
  EXPECT_EQ(log, "");
  World::Get().Step(0.02f);
  EXPECT_EQ(log, "xelL");
  World::Get().Step(0.02f);
  EXPECT_EQ(log, "xelLE");
}
