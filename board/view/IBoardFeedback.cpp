/*
 * Routes the board's visual requests to the object last passed to Use, falling back to a built-in
 * instance whose methods finish at once, so callers of Get need no null check.
 */
#include "board/view/IBoardFeedback.h"

#include "engine/GameObject.h"
#include "kit/content/ILiveContent.h"

namespace {

IBoardFeedback*& InUse() {
  static IBoardFeedback* feedback = nullptr;
  return feedback;
}

}  // namespace

void IBoardFeedback::LaunchCollectionFlight(const CollectionFlight& flight) {
  if (flight.effect) flight.effect->Kill();
  if (flight.onReach) flight.onReach();
}

void IBoardFeedback::ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float /*smooth*/,
                                   std::function<void()> done) {
  if (t) t->localScale = to;
  if (done) done();
}

IBoardFeedback& IBoardFeedback::Get() {
  static IBoardFeedback silent;
  if (IBoardFeedback* feedback = InUse()) return *feedback;
  return silent;
}

// Stores a bare pointer without taking ownership; pass null before the object dies.
void IBoardFeedback::Use(IBoardFeedback* feedback) { InUse() = feedback; }

IBoardFeedback* IBoardFeedback::Current() { return InUse(); }
