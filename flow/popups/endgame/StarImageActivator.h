#pragma once
// An image shown only while a star score of the level is reached: this play's score against the
// running design (fromCurrentScore), else the player's best score against the selected design.
#include <tuple>

#include "board/session/SessionInfo.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

// Whether a star's score is reached (the threshold is 0 for None).
bool StarReached(StarType star, bool fromCurrentScore);

class StarImageActivator : public engine::Component {
 public:
  StarType starType = StarType::None;
  bool fromCurrentScore = true;
  engine::Ref<engine::Image> image;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("starType", &StarImageActivator::starType),
                      Field("fromCurrentScore", &StarImageActivator::fromCurrentScore)};
  }

  bool GetStar(StarType star) const { return StarReached(star, fromCurrentScore); }

  void OnConstructed() override;
  void OnEnable() override;
};
