#pragma once
// Routines: C++20 coroutines owned by a component and stepped once per frame by the world.
//
//   Routine Blink() {
//     co_await Seconds(1);                 // scaled time
//     co_await Until([&] { return ready; });
//     co_await Other();                    // runs Other inline; resumes when it ends
//     co_yield PlayingMode::Wait;          // hands a value to the runner (see Nested)
//   }
//   StartCoroutine(Blink(), "Blink");
//
// A capturing lambda that is a coroutine must outlive its routine: keep it in a named variable
// (or write a member function); a temporary lambda dies before the routine resumes.
#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"

namespace engine {

class Component;
struct Task;
class RoutineAlarm;

// What a suspended routine waits for.
struct Wait {
  enum Kind { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, FixedStep, OtherTask };
  Kind kind = None;
  double until = 0;
  long frame = 0;
  std::function<bool()> pred;
  std::weak_ptr<Task> other;
  // A fixed-step wait's question for each step: while it answers true the routine is not resumed
  // (see FixedStepUnlessIdle).
  bool (*idle)(const void*) = nullptr;
  const void* idleOf = nullptr;
  // Set by FixedStepAsleepWhileIdle: an idle answer parks the routine on this alarm.
  RoutineAlarm* alarm = nullptr;
};

class Routine;

namespace detail {
struct Promise;
using Handle = std::coroutine_handle<Promise>;
}  // namespace detail

// A running routine: the scheduler's unit. Inline nested routines share their root's task.
struct Task {
  std::string name;
  Component* owner = nullptr;
  detail::Handle root;
  detail::Handle current;  // innermost running frame
  Wait wait;
  bool done = false;
  bool stopped = false;
  bool running = false;
  // Kept by the world: the start order among all routines, and the list of waiters (by the step
  // of the frame its wait is for) the routine stands in.
  unsigned long long order = 0;
  int waitList = -1;
  std::vector<std::weak_ptr<Task>> waiters;
  std::weak_ptr<Task> self;
  ~Task();
};

namespace detail {
struct Promise {
  Task* task = nullptr;
  Handle parent;
  // Set by Nested(): values yielded by this frame go to the handler; true means consumed.
  std::function<bool(const std::any&)> handler;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  template <class V>
  auto yield_value(V&& v) {
    struct Awaiter {
      std::any value;
      bool await_ready() { return false; }
      bool await_suspend(Handle h) {
        auto& p = h.promise();
        if (p.handler && p.handler(value)) return false;  // consumed: go on at once
        p.task->wait = Wait{Wait::NextFrame, 0, Time::frameCount, {}, {}};
        return true;
      }
      void await_resume() {}
    };
    return Awaiter{std::any(std::forward<V>(v))};
  }
};
}  // namespace detail

// Owns a coroutine frame until it is started or awaited.
class Routine {
 public:
  using promise_type = detail::Promise;
  Routine() = default;
  explicit Routine(detail::Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  ~Routine() { Reset(); }
  bool valid() const { return bool(h_); }
  detail::Handle release() {
    auto h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine runs it inline on the same task; the awaiter resumes when it ends.
  struct Awaiter {
    detail::Handle child;
    std::function<bool(const std::any&)> handler;
    bool await_ready() { return !child; }
    std::coroutine_handle<> await_suspend(detail::Handle parent);
    void await_resume() {}
    ~Awaiter() {
      if (child) child.destroy();
    }
  };
  Awaiter operator co_await() && { return Awaiter{release(), nullptr}; }

 private:
  void Reset() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }
  detail::Handle h_;
};

// Runs a routine inline and hands every value it yields to `handler`. When the handler returns
// true the value is consumed and the routine goes on at once; otherwise it waits a frame.
inline Routine::Awaiter Nested(Routine r, std::function<bool(const std::any&)> handler) {
  return Routine::Awaiter{r.release(), std::move(handler)};
}

// A handle on a started routine; empty once it has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<Task> t) : task_(std::move(t)) {}
  bool IsRunning() const {
    auto t = task_.lock();
    return t && !t->done && !t->stopped;
  }
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<Task> task() const { return task_.lock(); }
  bool operator==(const RoutineHandle& o) const { return task_.lock() == o.task_.lock(); }
  // Awaiting a handle waits until that routine ends.
  struct Awaiter {
    std::weak_ptr<Task> other;
    bool await_ready() {
      auto t = other.lock();
      return !t || t->done || t->stopped;
    }
    void await_suspend(detail::Handle h);
    void await_resume() {}
  };
  Awaiter operator co_await() const { return Awaiter{task_}; }

 private:
  std::weak_ptr<Task> task_;
};

// The waits.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() { return false; }
  void await_suspend(detail::Handle h);
  void await_resume() {}
};
WaitAwaiter NextFrame();
WaitAwaiter Seconds(double seconds);          // scaled time
WaitAwaiter SecondsRealtime(double seconds);  // unscaled time
WaitAwaiter Until(std::function<bool()> pred);
WaitAwaiter While(std::function<bool()> pred);
WaitAwaiter EndOfFrame();
WaitAwaiter FixedStep();
// A fixed-step wait that a fixed step passes by without resuming the routine while
// `idle(of)` is true. The question must be cheap, change nothing, and be true only when the
// routine, resumed, would do nothing but wait for the next fixed step again in the same way: the
// routine then runs exactly as with FixedStep(), at the same place in the order of routines.
WaitAwaiter FixedStepUnlessIdle(bool (*idle)(const void*), const void* of);
// The same wait, but the first idle answer parks the routine on `alarm`: it is out of the fixed
// step, and its question is not asked again, until someone wakes the alarm (or the world wakes
// every parked routine, see World::SetAsleepCheck). Whatever can end the idleness must wake the
// alarm at the moment it happens; then the routine runs exactly as with FixedStepUnlessIdle. An
// idle answer parks at once, so the question may then arrange for the wakes it needs.
WaitAwaiter FixedStepAsleepWhileIdle(bool (*idle)(const void*), const void* of, RoutineAlarm* alarm);

// Where routines waiting with FixedStepAsleepWhileIdle are parked. Waking puts them back into the
// fixed step at their place by start order: one behind the walk of a running fixed step waits for
// the next step, one ahead of it asks its question again in this step (as a routine polled every
// step would), and one still idle is parked again without being resumed, so a wake too many costs
// one question and changes nothing.
class RoutineAlarm {
 public:
  RoutineAlarm() = default;
  RoutineAlarm(const RoutineAlarm&) = delete;
  RoutineAlarm& operator=(const RoutineAlarm&) = delete;
  // No routine is parked on the alarm (a parked routine that was stopped may still count).
  bool empty() const { return parked_.empty(); }
  void Wake() {
    if (!parked_.empty()) WakeParked();
  }

 private:
  friend class World;
  void WakeParked();
  void Park(const std::weak_ptr<Task>& task);
  std::vector<std::weak_ptr<Task>> parked_;
};

}  // namespace engine
