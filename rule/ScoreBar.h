#pragma once
// The score gauge of the level screen: a filling image with three star notches. The shown score
// runs after the session's score, at least one point a frame and four times the frame time of the
// remaining gap; the stars sit at fill 0.2, 0.6 and 0.85 of the gauge. When the session's star
// count rises, onStarGet is raised once with the new count.
#include <functional>
#include <utility>
#include <vector>

#include "board/SessionInfo.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {
class Image;
}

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
  float score = 0;    // the score shown
  int star1 = 0, star2 = 0, star3 = 0;
  float speedFill = 0;

  // The gauge's fill for a shown score, before the image limits it to 1.
  static float FillAmount(float score, int s1, int s2, int s3);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

// A star of the gauge: shown once the session has reached its star.
class ScoreBarStar : public engine::Component {
 public:
  bool filled = false;
  StarType starType = StarType::First;
  engine::Ref<engine::Image> image;

  static auto Fields() { return std::tuple{engine::Field("starType", &ScoreBarStar::starType)}; }

  void Awake() override;
  void OnEnable() override;
  void OnStarGet(StarType star);
};
