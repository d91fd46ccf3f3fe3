#pragma once
// A three-star display: each star shows when its star score is reached, by the running session's
// score or, for a display outside the level, by the player's best score of the selected level.
#include <tuple>

#include "board/session/SessionInfo.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Animation;
}

class ScoreStar : public engine::Component {
 public:
  engine::Ref<engine::Animation> anim;
  bool filled = false;
  StarType starType = StarType::None;
  bool fromCurrentScore = true;
  engine::Ref<engine::GameObject> star1, star2, star3;

  static auto Fields() {
    return std::tuple{engine::Field("anim", &ScoreStar::anim),
                      engine::Field("starType", &ScoreStar::starType),
                      engine::Field("fromCurrentScore", &ScoreStar::fromCurrentScore),
                      engine::Field("star1", &ScoreStar::star1),
                      engine::Field("star2", &ScoreStar::star2),
                      engine::Field("star3", &ScoreStar::star3)};
  }

  void OnEnable() override;
  // Whether the score has reached the star's score; the animation follows.
  bool GetStar(StarType star);
};
