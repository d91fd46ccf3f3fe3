/*
 * Drives the score gauge and its stars. On each update ScoreBar moves its shown score towards the
 * session's score, turns it into an image fill and raises onStarGet when the star count grows; a
 * ScoreBarStar listens and lights itself. The listener list is static, so it outlives single
 * gauges.
 */
#include "rule/ScoreBar.h"

#include <algorithm>

#include "board/LevelDesign.h"
#include "board/SessionAssistant.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"

void ScoreBar::StarEvent::RemoveGone() {
  std::erase_if(listeners, [](const auto& l) { return !engine::IsPresent(l.first); });
}

float ScoreBar::FillAmount(float score, int s1, int s2, int s3) {
  const float f1 = float(s1), f2 = float(s2), f3 = float(s3);
  // With stars at 1000, 2000 and 3000, a score of 500 fills 0.1, 1500 fills 0.4, 2500 fills 0.725
  // and 3450 reaches 1. Equal thresholds cause no division by zero, because the earlier branch has
  // already returned.
  if (score <= f1) return f1 > 0 ? 0.2f * score / f1 : 0.2f;
  if (score <= f2) return 0.2f + 0.4f * (score - f1) / (f2 - f1);
  if (score <= f3) return 0.6f + 0.25f * (score - f2) / (f3 - f2);
  return f3 > 0 ? 0.85f + (score - f3) / f3 : 1.f;
}

void ScoreBar::Awake() { image = GetComponent<engine::Image>(); }

void ScoreBar::OnEnable() {
  onStarGet.RemoveGone();
  if (!SessionAssistant::HasMain()) return;
  score = 0;
  auto session = SessionInfo::current;
  current = session ? float(session->GetStarCount()) : 0.f;
  if (session && session->design()) {
    star1 = session->design()->firstStarScore;
    star2 = session->design()->secondStarScore;
    star3 = session->design()->thirdStarScore;
  }
  if (engine::IsPresent(image)) image->fillAmount = 0;
}

void ScoreBar::Update() {
  auto session = SessionInfo::current;
  if (!session) return;
  const float target = float(session->Score());
  if (score != target) {
    // A gap of 1000 and a frame of 0.02 s give a step of 80 points. When the score drops, the
    // product is negative and the step is 1.
    speedFill = std::max(1.f, (target - score) * engine::Time::deltaTime * 4.f);
    score = score < target ? std::min(target, score + speedFill) : std::max(target, score - speedFill);
    if (engine::IsPresent(image)) image->fillAmount = std::clamp(FillAmount(score, star1, star2, star3), 0.f, 1.f);
  }
  const int stars = session->GetStarCount();
  if (current < float(stars)) {
    current = float(stars);
    onStarGet.Invoke(static_cast<StarType>(stars));
  }
}

void ScoreBarStar::Awake() {
  image = GetComponent<engine::Image>();
  ScoreBar::onStarGet.Add(this, [this](StarType star) { OnStarGet(star); });
}

void ScoreBarStar::OnEnable() {
  auto session = SessionInfo::current;
  filled = session && session->GetStarCount() >= int(starType);
  if (engine::IsPresent(image)) image->SetEnabled(filled);
}

void ScoreBarStar::OnStarGet(StarType star) {
  // A jump from one star to three raises a single event with 3, so the lower stars must answer it
  // too. An inactive star skips it and catches up in OnEnable.
  if (int(starType) > int(star) || !gameObject()->activeInHierarchy()) return;
  if (engine::IsPresent(image) && image->enabled()) return;
  filled = true;
  if (engine::IsPresent(image)) image->SetEnabled(true);
}
