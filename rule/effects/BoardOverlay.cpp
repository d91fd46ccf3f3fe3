/*
 * Serves IBoardOverlay by passing each call straight on to ScoreEffect, CollectionEffect or
 * MoveUtil.
 */
#include "rule/effects/BoardOverlay.h"

#include "rule/MoveUtil.h"
#include "rule/effects/CollectionEffect.h"
#include "rule/effects/ScoreEffect.h"

void BoardOverlay::ShowScore(int points, engine::Vector3 pos, ItemColor color, float scale) {
  ScoreEffect::ShowScore(pos, points, color, scale);
}

void BoardOverlay::LaunchCollectionFlight(const CollectionFlight& flight) { CollectionEffect::LaunchFlight(flight); }

void BoardOverlay::ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float smooth, std::function<void()> done) {
  MoveUtil::ScaleSmoothTo(t, to, smooth, std::move(done));
}

void BoardOverlay::Install() {
  // The static object is built on the first call and reused by later ones, so the registered
  // pointer stays valid.
  static BoardOverlay effects;
  IBoardOverlay::Use(&effects);
}
