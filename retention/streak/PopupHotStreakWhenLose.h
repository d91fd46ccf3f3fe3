#pragma once
// The streak-lost popup ("Popups/PopupHotStreakWhenLose"), shown by the game scene when a level
// is lost during a streak of level 0 or more: the bar starts at the rate before the loss, the
// counter drops one level, the bar falls to the new rate, and a second later the popup closes by
// itself (the game scene then opens the lose popup). The fall is run by the popup, so it closes
// whatever its template plays.
#include <tuple>

#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "flow/popups/Popup.h"
#include "flow/scenes/game/GameScene.h"

class PopupHotStreakWhenLose : public Popup, public IHotStreakLosePopup {
 public:
  engine::Ref<engine::Image> imgFill;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("imgFill", &PopupHotStreakWhenLose::imgFill)});
  }

  void Start() override;
  float rateBefore() const { return rateBefore_; }

 private:
  engine::Routine IEEventRun();
  float rateBefore_ = 0;
};
