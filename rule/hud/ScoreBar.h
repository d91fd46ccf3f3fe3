#pragma once
// The score gauge of the level screen: a half ring that fills, with three star notches. The
// shown score runs after the session's score, at least one point a frame and four times the
// frame time of the remaining gap; the stars sit at fill 0.2, 0.6 and 0.85 of the gauge. When the
// session's star count rises, onStarGet is raised once with the new count, and every star of the
// gauge at or below it that is not shown yet flies in from the camera's focus.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/session/SessionInfo.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {
class Animation;
}
class Fx_StarHit;

class ScoreBar : public engine::Component {
 public:
  // Listeners of the star event, each owned by an object; those whose owner is gone are dropped
  // when a gauge is enabled.
  struct StarEvent {
    std::vector<std::pair<engine::Ref<engine::Object>, std::function<void(StarType)>>> listeners;
    void Add(engine::Object* owner, std::function<void(StarType)> listener) {
      listeners.emplace_back(owner, std::move(listener));
    }
    void Invoke(StarType star) {
      auto copy = listeners;
      for (auto& [owner, listener] : copy)
        if (engine::IsPresent(owner) && listener) listener(star);
    }
    void RemoveGone();
  };
  static inline StarEvent onStarGet;

  float current = 0;  // the star count shown
  engine::Ref<engine::Image> image;
  float score = 0;  // the score shown
  int star1 = 0, star2 = 0, star3 = 0;
  float speedFill = 0;

  // The gauge's fill for a shown score, before the image limits it to 1.
  static float FillAmount(float score, int s1, int s2, int s3);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

// The gauge's picture: a half ring, filled from its left end counter-clockwise through the bottom
// to its right end by `fillAmount`, as a fan of triangles cut out of the sprite. The notches of
// the gauge sit on the same arc.
class ScoreBarGauge : public engine::Image {
 public:
  static auto Fields() { return engine::Image::Fields(); }
  void DrawUI(engine::RenderBackend& backend) const override;
};

// A star notch on the gauge's arc, at the angle of its star score.
class ScoreBarNotch : public engine::Component {
 public:
  engine::Ref<engine::UIRect> rect;
  StarType star = StarType::First;

  static auto Fields() { return std::tuple{engine::Field("star", &ScoreBarNotch::star)}; }

  // The local position of a notch for a score on a parent of that width.
  static engine::Vector2 Place(float score, int thirdStarScore, float parentWidth);

  void Awake() override;
  void OnEnable() override;
};

// A star of the gauge: shown once the session has reached its star; a newly reached star flies in.
class ScoreBarStar : public engine::Component {
 public:
  bool filled = false;
  StarType starType = StarType::First;
  engine::Ref<Fx_StarHit> starHit;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Image> image;
  std::string state;

  static auto Fields() {
    return std::tuple{engine::Field("starType", &ScoreBarStar::starType),
                      engine::Field("starHit", &ScoreBarStar::starHit)};
  }

  void Awake() override;
  void OnEnable() override;
  void OnStarGet(StarType star);

 private:
  // A flight toward this star is under way: a later star event must not send a second one.
  bool flying_ = false;
  void Arrive();
};
