/*
 * Turns the player's best score of a level into a star count, and the count into a sprite name for
 * whichever picture component is set.
 */
#include "rule/hud/ScoreStarFromMemory.h"

#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "engine/Log.h"
#include "kit/profile/CurrentUser.h"

int ScoreStarFromMemory::StarCount() const {
  std::shared_ptr<LevelDesign> design = LevelAssistant::HasMain() ? LevelAssistant::main()->GetDesign(level) : nullptr;
  if (!design) {
    engine::Log::Info("ScoreStarFromMemory: no design for level {}", level);
    return 0;
  }
  const int best = CurrentUser::main() ? CurrentUser::main()->GetScore(level) : 0;
  int stars = 0;
  // With star scores 100, 200 and 300, a best score of 200 passes only the first, giving one star.
  for (int threshold : {design->firstStarScore, design->secondStarScore, design->thirdStarScore})
    if (best > threshold) ++stars;
  return stars;
}

void ScoreStarFromMemory::Resresh() {
  const int stars = StarCount();
  const std::string none;
  const std::string& sprite = stars >= 3 ? threeStar : stars == 2 ? twoStar : stars == 1 ? oneStar : none;
  if (engine::Image* shown = image.get()) {
    // An image without a sprite name is disabled and keeps its old sprite; the renderer below
    // takes the empty name instead.
    shown->SetEnabled(!sprite.empty());
    if (!sprite.empty()) shown->sprite = sprite;
  }
  if (engine::SpriteRenderer* shown = srenderer.get()) shown->sprite = sprite;
}
