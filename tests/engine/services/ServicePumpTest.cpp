// The service pump and the fault tables: answers come a frame after the call at the earliest, in
// the frame loop, in the order the faults make.
#include <gtest/gtest.h>

#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/services/pump/FaultTable.h"
#include "engine/services/pump/ServiceFaults.h"
#include "engine/services/pump/ServicePump.h"
#include "support/TestWorld.h"

using namespace engine::services;

namespace {

// Steps the whole world instead of calling the pump directly, so these tests also cover the pump's
// place in the frame.
class ServicePumpTest : public morvi_test::WorldTest {
 protected:
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(1.f / 60.f);
  }
};

TEST_F(ServicePumpTest, AnswersRunInTheFrameLoopNeverInsideTheCall) {
  std::vector<std::string> got;
  ServicePump::Answer({}, [&](FaultOutcome) { got.push_back("ok"); });
  EXPECT_TRUE(got.empty());
  Step();
  EXPECT_EQ(got, std::vector<std::string>{"ok"});
  // One posted while the pump runs waits for the next frame.
  ServicePump::Post([&] {
    got.push_back("first");
    // This callback is added while the pump is already running callbacks. Were it run in the same
    // pass, a callback that posts itself again would never let the frame end.
    ServicePump::Post([&] { got.push_back("second"); });
  });
  Step();
  EXPECT_EQ(got.back(), "first");
  Step();
  EXPECT_EQ(got.back(), "second");
}

TEST_F(ServicePumpTest, FaultsDecideTheOutcomeAndTheOrder) {
  std::vector<std::string> got;
  // The returned callback holds its own copy of `name`, because it runs frames after this call has
  // returned. `got` is taken by reference and collects the answers in the order they arrive.
  auto answer = [&](std::string name) {
    return [&got, name](FaultOutcome o) {
      got.push_back(name + (o == FaultOutcome::Ok         ? ":ok"
                            : o == FaultOutcome::Fail     ? ":fail"
                            : o == FaultOutcome::Cancel   ? ":cancel"
                            : o == FaultOutcome::Throttle ? ":throttle"
                                                          : ":?"));
    };
  };
  // Called first but answered last: with a delay of 2 it passes over two steps and comes in the
  // third, and its callback is given Ok, not Delay. The three answers without a delay share the
  // first step and keep the order of their calls.
  ServicePump::Answer({FaultOutcome::Delay, 2}, answer("late"));
  ServicePump::Answer({FaultOutcome::Never, 0}, answer("never"));
  ServicePump::Answer({FaultOutcome::Fail, 0}, answer("a"));
  ServicePump::Answer({FaultOutcome::Cancel, 0}, answer("b"));
  ServicePump::Answer({FaultOutcome::Throttle, 0}, answer("c"));
  Step();
  EXPECT_EQ(got, (std::vector<std::string>{"a:fail", "b:cancel", "c:throttle"}));
  Step();
  EXPECT_EQ(got.size(), 3u);
  Step();
  EXPECT_EQ(got.back(), "late:ok");
  Step(100);
  EXPECT_EQ(got.size(), 4u);
  // The dropped answer is not kept waiting in the queue. After more than a hundred frames there
  // are four answers and nothing pending.
  EXPECT_EQ(ServicePump::Pending(), 0u);
}

TEST_F(ServicePumpTest, ARoutineWaitingForAnAnswerSeesItInTheFrameItComes) {
  struct Waiter : engine::Component {
    bool done = false;
    long frame = -1;
    // The flag is shared, so the routine and the answer's callback each hold it and neither
    // depends on the other's lifetime.
    std::shared_ptr<bool> answered = std::make_shared<bool>(false);
    engine::Routine Wait() {
      std::shared_ptr<bool> a = answered;
      while (!*a) co_await engine::NextFrame();
      done = true;
      frame = engine::Time::frameCount;
    }
  };
  auto* w = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
  w->StartCoroutine(w->Wait());
  long answeredAt = -1;
  ServicePump::Answer({FaultOutcome::Delay, 1}, [&, a = w->answered](FaultOutcome) {
    *a = true;
    answeredAt = engine::Time::frameCount;
  });
  Step(3);
  ASSERT_TRUE(w->done);
  // Equal frame numbers mean that the pump runs before waiting routines resume. The other way
  // round, the routine would see the flag one frame late.
  EXPECT_EQ(w->frame, answeredAt);
}

// A delay needs exactly one whole number in plain digits and within the limit: 12 is taken, while
// -1, 1e3 and 100001 are refused. The other words take no argument, so "ok now" is refused too.
TEST(FaultTableTest, OutcomesReadFromScriptWordsAndApplyPerCallOrToAll) {
  struct Case {
    std::vector<std::string> words;
    std::optional<Fault> fault;
  } cases[] = {
      {{"ok"}, Fault{FaultOutcome::Ok, 0}},
      {{"fail"}, Fault{FaultOutcome::Fail, 0}},
      {{"cancel"}, Fault{FaultOutcome::Cancel, 0}},
      {{"throttle"}, Fault{FaultOutcome::Throttle, 0}},
      {{"never"}, Fault{FaultOutcome::Never, 0}},
      {{"delay", "12"}, Fault{FaultOutcome::Delay, 12}},
      {{"delay"}, std::nullopt},
      {{"delay", "-1"}, std::nullopt},
      {{"delay", "1e3"}, std::nullopt},
      {{"delay", "100001"}, std::nullopt},
      {{"ok", "now"}, std::nullopt},
      {{"maybe"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(FaultTable::Parse(c.words, error), c.fault) << (c.words.empty() ? "" : c.words[0]);
    // The error text is filled exactly when no fault comes back, so a caller may test either one.
    EXPECT_EQ(error.empty(), c.fault.has_value()) << error;
  }
  FaultTable table;
  EXPECT_EQ(table.For("Get"), Fault{});
  table.Set("*", {FaultOutcome::Fail, 0});
  table.Set("Get", {FaultOutcome::Delay, 3});
  // The call's own entry wins over "*", which still answers for the calls without one.
  EXPECT_EQ(table.For("Get"), (Fault{FaultOutcome::Delay, 3}));
  EXPECT_EQ(table.For("Set"), (Fault{FaultOutcome::Fail, 0}));
}

TEST(FaultTableTest, EveryLocalServiceHasATableByName) {
  for (const char* name : {"analytics", "remote", "database", "messaging", "notifications", "platform"})
    EXPECT_NE(ServiceFaults::Of(name), nullptr) << name;
  // An unknown name gives null, so the result has to be checked before use.
  EXPECT_EQ(ServiceFaults::Of("ads"), nullptr);
}

}  // namespace
