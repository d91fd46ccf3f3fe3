/*
 * Polls a predicate and times, in lastTrue, how long it has held without a break.
 */
#include "kit/time/WaitWithDelay.h"

#include <utility>

#include "engine/Time.h"

WaitWithDelay::WaitWithDelay(std::function<bool()> predicate_, float delay_)
    : delay(delay_), predicate(std::move(predicate_)) {}

bool WaitWithDelay::KeepWaiting() {
  if (!predicate || !predicate()) {
    lastTrue.reset();
    return true;
  }
  if (!lastTrue) lastTrue = engine::Time::time;
  // With delay 2 and a predicate first seen true at 10, waiting lasts through 12 and ends at the
  // first ask after it.
  return engine::Time::time <= *lastTrue + delay;
}

WaitWithDelay::Awaiter WaitWithDelay::Wait() {
  return Awaiter{this, engine::Until([this] { return !KeepWaiting(); })};
}
