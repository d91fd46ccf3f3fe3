/*
 * Shows the score as a half-ring gauge with notches and stars. ScoreBar moves its displayed score
 * toward the session's each frame, maps it to a fill and announces a rise in the star count
 * through onStarGet. ScoreBarGauge draws that fill as a fan, and ScoreBarNotch places a mark on
 * the arc for a star's score. ScoreBarStar listens to onStarGet and sends an Fx_StarHit to its
 * place, showing itself once that arrives.
 */
#include "rule/hud/ScoreBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/design/LevelDesign.h"
#include "board/session/SessionAssistant.h"
#include "board/view/GameCamera.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "rule/effects/Fx_StarHit.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// The design's score for a star; none counts as 0.
int StarScore(const LevelDesign& design, StarType star) {
  switch (star) {
    case StarType::First:
      return design.firstStarScore;
    case StarType::Second:
      return design.secondStarScore;
    case StarType::Third:
      return design.thirdStarScore;
    default:
      return 0;
  }
}

// The topmost canvas above a transform, none for a scene object.
engine::Transform* RootCanvas(engine::Transform* t) {
  // The walk goes on past the first canvas and overwrites the result, so nested canvases yield the
  // outermost one.
  engine::Transform* found = nullptr;
  for (; t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::Canvas>()) found = t;
  return found;
}
}  // namespace

// ---- ScoreBar ----

void ScoreBar::StarEvent::RemoveGone() {
  std::erase_if(listeners, [](const auto& l) { return !engine::IsPresent(l.first); });
}

// Each star owns a fixed part of the bar: the first ends at 0.2, the second at 0.6, the third at
// 0.85. With stars at 1000, 2000 and 4000, a score of 500 gives 0.1, 1500 gives 0.4 and 3000 gives
// 0.725. Beyond the third star the result can pass 1 (6000 gives 1.35), so the caller clamps it.
float ScoreBar::FillAmount(float score, int s1, int s2, int s3) {
  const float f1 = float(s1), f2 = float(s2), f3 = float(s3);
  if (score <= f1) return f1 > 0 ? 0.2f * score / f1 : 0.2f;
  // Equal star scores do not divide by zero: if f2 equals f1, a score above f1 is also above f2
  // and skips this branch.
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
  // Stars already earned count as announced, so enabling the bar again does not fire onStarGet for
  // them.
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
    // Covers about four times the gap per second, but at least 1 point a frame so that the end is
    // reached. A gap of 1000 at a frame time of 0.02 moves 80 points. When the target is lower,
    // the product is negative and the bar falls by 1 a frame.
    speedFill = std::max(1.f, (target - score) * engine::Time::deltaTime * 4.f);
    score = score < target ? std::min(target, score + speedFill) : std::max(target, score - speedFill);
    if (engine::IsPresent(image)) image->fillAmount = std::clamp(FillAmount(score, star1, star2, star3), 0.f, 1.f);
  }
  const int stars = session->GetStarCount();
  if (current < float(stars)) {
    current = float(stars);
    // Two stars gained in one frame cause a single call with the higher one, so listeners must
    // treat it as "up to this star".
    onStarGet.Invoke(static_cast<StarType>(stars));
  }
}

// ---- ScoreBarGauge ----

void ScoreBarGauge::DrawUI(engine::RenderBackend& backend) const {
  const engine::UIRect* ui = rectTransform();
  const engine::Color c = drawColor();
  if (!ui || c.a <= 0) return;
  const engine::Rect r = ui->rect();
  if (r.width <= 0 || r.height <= 0) return;
  // An image type other than Filled is drawn as the full half turn.
  const float f = imageType == engine::ImageType::Filled ? std::clamp(fillAmount, 0.f, 1.f) : 1.f;
  if (f <= 0) return;
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, hw = r.width / 2, hh = r.height / 2;
  // From the left (half a turn) on, counter-clockwise through the bottom.
  const float start = kPi, sweep = kPi * f;
  std::vector<float> steps{0};
  // Both lower corners lie between half a turn and a full turn once 2 pi is added. A corner inside
  // the sweep needs its own vertex, or the fan would cut straight across it. For a square they
  // come a quarter pi and three quarters pi after the start, so a fill of 0.5 includes only the
  // first.
  for (float corner : {std::atan2(-hh, -hw) + 2 * kPi, std::atan2(-hh, hw) + 2 * kPi})
    if (corner - start > 0 && corner - start < sweep) steps.push_back(corner - start);
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());

  const engine::Transform* t = transform();
  engine::GeometryDraw g;
  g.texture = sprite;
  auto add = [&](float x, float y) {
    const engine::Vector3 p = t->TransformPoint({x, y, 0});
    // Texture coordinates follow the place in the rectangle, so a growing fill uncovers the sprite
    // instead of stretching it.
    g.vertices.push_back({{p.x, p.y}, c, {(x - r.x) / r.width, (y - r.y) / r.height}});
  };
  add(cx, cy);
  for (float along : steps) {
    const float a = start + along, dx = std::cos(a), dy = std::sin(a);
    // Stretches the direction until it meets the nearer edge of the rectangle. Straight down with
    // hw 100 and hh 50, dx is near 0 and yields the huge stand-off value, so k is 50 and the point
    // lies on the bottom edge.
    const float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    add(cx + dx * k, cy + dy * k);
  }
  // A fan around the centre, vertex 0. The full sweep has 5 vertices and makes 3 triangles.
  for (int i = 1; i + 1 < int(g.vertices.size()); ++i) g.indices.insert(g.indices.end(), {0, i, i + 1});
  backend.DrawGeometry(g);
}

// ---- ScoreBarNotch ----

engine::Vector2 ScoreBarNotch::Place(float score, int thirdStarScore, float parentWidth) {
  const float radius = parentWidth / 2.2f;
  // Half a turn stands for 1.2 times the third star's score, linear all the way unlike FillAmount.
  // With a third star at 1000, a score of 600 turns a quarter and sits straight below the centre,
  // and 1000 itself turns 150 degrees. Without a third star the notch stays at the left end.
  const float turn = thirdStarScore > 0 ? score / (1.2f * float(thirdStarScore)) * kPi : 0.f;
  // (-radius, 0) turned counter-clockwise about the centre.
  return {-radius * std::cos(turn), -radius * std::sin(turn)};
}

void ScoreBarNotch::Awake() { rect = GetComponent<engine::UIRect>(); }

void ScoreBarNotch::OnEnable() {
  engine::UIRect* r = rect.get();
  if (!r) return;
  auto session = SessionInfo::current;
  const LevelDesign* design = session ? session->design().get() : nullptr;
  const int score = design ? StarScore(*design, star) : 0;
  engine::Vector2 size, pivot;
  engine::UIRect::LayoutRectOf(transform()->parent(), size, pivot);
  r->anchoredPosition = Place(float(score), design ? design->thirdStarScore : 0, size.x);
}

// ---- ScoreBarStar ----

void ScoreBarStar::Awake() {
  image = GetComponent<engine::Image>();
  anim = GetComponent<engine::Animation>();
  if (engine::Animation* a = anim.get()) {
    // The component's own clip name wins; the default state is the fallback. Arrive plays
    // whichever was found.
    if (!a->clip.empty()) state = a->clip;
    else if (engine::Animation::State* s = a->DefaultState()) state = s->name;
  }
  // Registered once in Awake, so the call also reaches a star that has been disabled since;
  // OnStarGet filters that out.
  ScoreBar::onStarGet.Add(this, [this](StarType star) { OnStarGet(star); });
}

void ScoreBarStar::OnEnable() {
  // Cleared so that a flight begun before the star was disabled does not block a new one.
  flying_ = false;
  auto session = SessionInfo::current;
  filled = session && session->GetStarCount() >= int(starType);
  if (engine::IsPresent(image)) image->SetEnabled(filled);
}

void ScoreBarStar::OnStarGet(StarType star) {
  // star is the highest one reached, so the second star's event also concerns the first star's
  // object.
  if (int(starType) > int(star) || !gameObject()->activeInHierarchy()) return;
  // A star that shows or has a flight under way ignores the event, which keeps later stars from
  // launching it again.
  if ((engine::IsPresent(image) && image->enabled()) || flying_) return;
  Fx_StarHit* fx = nullptr;
  if (Fx_StarHit* original = starHit.get()) {
    engine::Transform* canvas = RootCanvas(transform());
    if (engine::GameObject* made = engine::TemplateLibrary::Instantiate(original->gameObject(), canvas))
      fx = made->GetComponent<Fx_StarHit>();
  }
  if (!fx) {
    // Nothing to fly: the star shows at once.
    Arrive();
    return;
  }
  flying_ = true;
  // From the camera's focus: on the screen when the star is part of the interface.
  engine::Vector3 from{0, 0, 0};
  if (GameCamera* cam = GameCamera::main.get()) from = {cam->camPos.x, cam->camPos.y, 0};
  // Under a canvas the start is converted to screen coordinates; a star outside any canvas keeps
  // the world position.
  if (fx->transform()->parent())
    if (engine::Camera* camera = engine::Camera::main()) from = camera->WorldToScreenPoint(from);
  // Done before the position is read below, so that the flight aims at the laid-out place.
  if (auto* r = GetComponent<engine::UIRect>()) r->LayoutChain();
  engine::Ref<ScoreBarStar> self(this);
  // Fx_StarHit ignores the speed and delay given here. The callback holds a Ref because this star
  // may be gone when the flight ends.
  fx->OnRun(from, transform()->position(), 2.f, 0.3f, [self] {
    if (ScoreBarStar* shown = self.get()) shown->Arrive();
  });
}

// Both ways of getting a star end here, with a flight or without. The animation is enabled before
// it plays, and an empty state name leaves it enabled without starting a clip.
void ScoreBarStar::Arrive() {
  flying_ = false;
  filled = true;
  if (engine::Image* shown = image.get()) shown->SetEnabled(true);
  if (engine::Animation* a = anim.get()) {
    a->SetEnabled(true);
    if (!state.empty()) a->Play(state);
  }
}
