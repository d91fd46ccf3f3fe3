#pragma once
// The praise banner: after a big move it shows a word such as "Great" with the banner's skeletal
// animation (one skin per word, named like the word in lower case), plays the word's sound and
// adds its bonus points to the score. A word is never queued: while one shows, others are dropped.
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "kit/content/AssistantBase.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
struct SkeletonAnimationData;
}  // namespace engine

class Feedback : public AssistantBase<Feedback> {
 public:
  // From the moment a word is accepted until its animation has ended.
  static inline bool isPlaying = false;
  // The banner; disabled while no word shows.
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  // Played on the banner animation's events; may be absent.
  engine::Ref<engine::GameObject> fx;
  // The animations of the banner's skeleton, taken at creation.
  std::vector<const engine::SkeletonAnimationData*> anims;
  bool animRunning = false;

  static auto Fields() {
    return std::tuple{engine::Field("skeletonGraphic", &Feedback::skeletonGraphic), engine::Field("fx", &Feedback::fx)};
  }

  void Awake() override;

  // Shows the word when the current rule has a score bonus of that name and no word is showing.
  static void Play(const std::string& name);

 private:
  void Show(const std::string& name, int score, const std::string& clip);
  engine::Routine Banner(int score, std::string clip);
  int completeHook_ = 0;
  int eventHook_ = 0;
};
