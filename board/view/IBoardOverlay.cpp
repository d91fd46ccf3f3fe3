/*
 * Keeps one program-wide pointer to the installed overlay and stands in when there is none: the
 * default methods skip the animation but still run the caller's callback.
 */
#include "board/view/IBoardOverlay.h"

#include "engine/GameObject.h"
#include "kit/content/ILiveContent.h"

namespace {

IBoardOverlay*& InUse() {
  static IBoardOverlay* feedback = nullptr;
  return feedback;
}

}  // namespace

void IBoardOverlay::LaunchCollectionFlight(const CollectionFlight& flight) {
  if (flight.effect) flight.effect->Kill();
  if (flight.onReach) flight.onReach();
}

void IBoardOverlay::ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float /*smooth*/,
                                  std::function<void()> done) {
  if (t) t->localScale = to;
  if (done) done();
}

IBoardOverlay& IBoardOverlay::Get() {
  static IBoardOverlay silent;
  if (IBoardOverlay* feedback = InUse()) return *feedback;
  return silent;
}

// The pointer is not owned; passing null brings the fallback back.
void IBoardOverlay::Use(IBoardOverlay* feedback) { InUse() = feedback; }

IBoardOverlay* IBoardOverlay::Current() { return InUse(); }
