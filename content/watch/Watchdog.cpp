/*
 * Polls a condition once per frame until it turns false or its time runs out.
 */
#include "content/watch/Watchdog.h"

#include "engine/Log.h"
#include "engine/Time.h"

namespace Watchdog {

engine::Routine While(std::function<bool()> pending, float expected, std::string what, std::shared_ptr<bool> expired) {
  const float limit = expected + kMargin;
  float waited = 0;
  // The condition is asked before the limit, so an arrival on the last frame is not reported as a
  // timeout.
  while (pending && pending()) {
    if (waited >= limit) {
      engine::Log::Warn("{}: gave up waiting after {:.2f} s", what, waited);
      if (expired) *expired = true;
      co_return;
    }
    co_await engine::NextFrame();
    waited += engine::Time::deltaTime;
  }
}

}  // namespace Watchdog
