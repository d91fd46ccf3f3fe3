#pragma once
// The moves counter of the level screen: the session's moves left, every frame.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

class ScoreCounter : public engine::Component {
 public:
  engine::Ref<engine::Label> txtMoves;

  static auto Fields() { return std::tuple{engine::Field("txtMoves", &ScoreCounter::txtMoves)}; }

  void Update() override;
};
