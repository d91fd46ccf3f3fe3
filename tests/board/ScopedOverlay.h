#pragma once
// Stands in for the board's feedback while it lives: tells the test what the board shows, passes
// it on to the feedback installed before (unless `passOn` is false, or a flight is taken), and
// puts that one back when it goes.
#include <functional>

#include "board/view/IBoardOverlay.h"

class ScopedOverlay : public IBoardOverlay {
 public:
  std::function<void(int points, engine::Vector3 pos, ItemColor color, float scale)> onScore;
  // Takes every collection flight instead of passing it on.
  std::function<void(const CollectionFlight& flight)> onFlight;
  bool passOn = true;

  ScopedOverlay() : previous_(Current()) { Use(this); }
  ~ScopedOverlay() override { Use(previous_); }
  ScopedOverlay(const ScopedOverlay&) = delete;
  ScopedOverlay& operator=(const ScopedOverlay&) = delete;

  void ShowScore(int points, engine::Vector3 pos, ItemColor color, float scale) override {
    if (onScore) onScore(points, pos, color, scale);
    if (passOn && previous_) previous_->ShowScore(points, pos, color, scale);
  }
  void LaunchCollectionFlight(const CollectionFlight& flight) override {
    if (onFlight) return onFlight(flight);
    if (passOn && previous_) previous_->LaunchCollectionFlight(flight);
    else IBoardOverlay::LaunchCollectionFlight(flight);
  }
  void ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float smooth, std::function<void()> done) override {
    if (passOn && previous_) previous_->ScaleSmoothTo(t, to, smooth, std::move(done));
    else IBoardOverlay::ScaleSmoothTo(t, to, smooth, std::move(done));
  }

 private:
  IBoardOverlay* previous_;
};
