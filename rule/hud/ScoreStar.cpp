/*
 * Compares one score with a design's star scores and shows or hides three star objects by the
 * answers, read once per enable, so a score that rises meanwhile moves no star until the next
 * enable.
 */
#include "rule/hud/ScoreStar.h"

#include "board/design/LevelDesign.h"
#include "engine/anim/Animation.h"
#include "kit/profile/CurrentUser.h"

void ScoreStar::OnEnable() {
  const bool first = GetStar(StarType::First);
  const bool second = GetStar(StarType::Second);
  const bool third = GetStar(StarType::Third);
  if (engine::GameObject* s = star1.get()) s->SetActive(first);
  if (engine::GameObject* s = star2.get()) s->SetActive(second);
  if (engine::GameObject* s = star3.get()) s->SetActive(third);
}

// Each call overwrites `filled` and the animation's state, so after OnEnable both hold the answer
// for the third star. Reaching is inclusive: a score of 500 earns a star set at 500.
bool ScoreStar::GetStar(StarType star) {
  auto session = SessionInfo::current;
  const LevelDesign* design =
      fromCurrentScore ? (session ? session->design().get() : nullptr) : LevelDesign::selected.get();
  int threshold = 0;
  if (design) {
    if (star == StarType::First) threshold = design->firstStarScore;
    if (star == StarType::Second) threshold = design->secondStarScore;
    if (star == StarType::Third) threshold = design->thirdStarScore;
  }
  int score = 0;
  if (fromCurrentScore) score = session ? session->Score() : 0;
  else if (design && CurrentUser::main()) score = CurrentUser::main()->GetScore(design->number);
  // Without a design to read the star scores from, no star is reached.
  filled = design && threshold <= score;
  if (engine::Animation* a = anim.get()) a->SetEnabled(filled);
  return filled;
}
