#pragma once
// A wait for routines that ends once its predicate has held without a break for longer than
// `delay` seconds of game time. A break restarts the delay. With delay 0 it ends in the first
// frame whose game time is past the moment the predicate was first seen true.
//
//   co_await waitGravity.Wait();
//
// The object remembers when its predicate turned true across waits, so keep one per purpose
// (as a member) and make sure it outlives the routine that waits on it.
#include <functional>
#include <optional>

#include "engine/Routine.h"

class WaitWithDelay {
 public:
  std::optional<double> lastTrue;
  float delay = 0;
  std::function<bool()> predicate;

  WaitWithDelay(std::function<bool()> predicate_, float delay_);

  // One ask: true while the routine must go on waiting.
  bool KeepWaiting();

  // An awaitable for a routine: asks once at once, then once per frame until the wait is over.
  struct Awaiter {
    WaitWithDelay* self;
    engine::WaitAwaiter frames;
    bool await_ready() { return !self->KeepWaiting(); }
    void await_suspend(engine::detail::Handle h) { frames.await_suspend(h); }
    void await_resume() {}
  };
  Awaiter Wait();
};
