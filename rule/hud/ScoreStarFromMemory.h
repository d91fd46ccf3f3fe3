#pragma once
// The best-result badge of a level: one, two or three stars by the player's best score of that
// level. A best score equal to a star score does not earn that star here.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

class ScoreStarFromMemory : public engine::Component {
 public:
  // Either may be absent.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::SpriteRenderer> srenderer;
  std::string oneStar, twoStar, threeStar;
  int level = 0;

  static auto Fields() {
    return std::tuple{engine::Field("image", &ScoreStarFromMemory::image),
                      engine::Field("srenderer", &ScoreStarFromMemory::srenderer),
                      engine::Field("oneStar", &ScoreStarFromMemory::oneStar),
                      engine::Field("twoStar", &ScoreStarFromMemory::twoStar),
                      engine::Field("threeStar", &ScoreStarFromMemory::threeStar),
                      engine::Field("level", &ScoreStarFromMemory::level)};
  }

  void OnEnable() override { Resresh(); }
  void Resresh();
  // The stars of `level`: how many star scores the best score is above; 0 without its design.
  int StarCount() const;
};
