#pragma once
// The board's feedback drawn by the rule layer's effects: score numbers, collection flights and
// the counters' bump. Installed once with the rule's types.
#include "board/view/IBoardOverlay.h"

class BoardOverlay : public IBoardOverlay {
 public:
  void ShowScore(int points, engine::Vector3 pos, ItemColor color, float scale) override;
  void LaunchCollectionFlight(const CollectionFlight& flight) override;
  void ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float smooth, std::function<void()> done) override;

  // Makes the effects the board's feedback.
  static void Install();
};
