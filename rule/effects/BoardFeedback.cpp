/*
 * Passes the board's score numbers, collection flights and scale changes on to the effect classes,
 * which the board reaches through IBoardFeedback.
 */
#include "rule/effects/BoardFeedback.h"

#include "rule/MoveUtil.h"
#include "rule/effects/CollectionEffect.h"
#include "rule/effects/ScoreEffect.h"

void BoardFeedback::ShowScore(int points, engine::Vector3 pos, ItemColor color, float scale) {
  ScoreEffect::ShowScore(pos, points, color, scale);
}

void BoardFeedback::LaunchCollectionFlight(const CollectionFlight& flight) { CollectionEffect::LaunchFlight(flight); }

void BoardFeedback::ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float smooth, std::function<void()> done) {
  MoveUtil::ScaleSmoothTo(t, to, smooth, std::move(done));
}

void BoardFeedback::Install() {
  // Being static, the object outlives Install, so the pointer given to Use stays valid.
  static BoardFeedback effects;
  IBoardFeedback::Use(&effects);
}
