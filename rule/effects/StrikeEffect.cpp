/*
 * Flies a strike to its target and runs its arrival. Launch starts Flight, which asks the
 * subclass's GetNewPosition for a position each frame until that equals the target, then fires the
 * arrival callbacks, releases gravity and awaits Death. Setting isComplete at the end lets the
 * base class hand the effect back. Target, callbacks and flags must be set before Play.
 */
#include "rule/effects/StrikeEffect.h"

#include <algorithm>
#include <cmath>

#include "board/contents/ISlotContent.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "kit/ui/WorldPoint.h"

using engine::Vector3;

namespace {
// A random value of a range (bounds in either order).
float Draw(const FloatRange& range) {
  return engine::Random::Range(std::min(range.min, range.max), std::max(range.min, range.max));
}

// The unit vector to the right turned by a random angle of the range, times a random length.
Vector3 RandomOffset(const FloatRange& angle, const FloatRange& length) {
  const float degrees = Draw(angle);
  const float radians = degrees * 3.14159265f / 180.f;
  // An angle of 90 degrees and a length of 2 give about (0, 2).
  return Vector3(std::cos(radians), std::sin(radians)) * Draw(length);
}
}  // namespace

// ---- StrikeEffect ----

void StrikeEffect::Initialize() {
  IEffect::Initialize();
  isComplete = false;
}

void StrikeEffect::OnKill() {
  // A strike killed in mid-flight does not reach the release in Flight, and its entry would go on
  // holding gravity.
  ReleaseGravity();
  IEffect::OnKill();
}

void StrikeEffect::Launch() { StartCoroutine(Flight(), "Flight"); }

engine::Routine StrikeEffect::Death() { co_return; }

void StrikeEffect::ReleaseGravity() {
  std::erase_if(ISlotContent::gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
}

void StrikeEffect::DetachChild(const std::string& name) {
  engine::Transform* child = transform()->Find(name);
  if (!child) return;
  child->SetParent(transform()->parent(), true);
  child->gameObject()->SetActive(true);
}

engine::Routine StrikeEffect::Flight() {
  if (gravityLocker) ISlotContent::gravityLockers.emplace_back(this);
  PlaySound("OnAwake");
  PlayAnimation("OnAwake");
  DetachChild("OnAwake");
  startPosition = transform()->position();

  for (;;) {
    // The goal follows a moving target; once the target is gone, its last known point stays the
    // goal.
    if (target.IsPresent()) targetPosition = WorldPointOf(target.get());
    Vector3 position = GetNewPosition(targetPosition);
    // The only way out of the loop, so a subclass's GetNewPosition has to return the target itself
    // in the end.
    if (position == targetPosition) {
      transform()->SetPosition(position);
      break;
    }
    // NodeEffect computes each position afresh, so this lift does not add up there; RocketEffect
    // steps on from the lifted position.
    if (!isLinear) position += Vector3(0, 1, 0) * engine::Time::fixedDeltaTime;
    transform()->SetPosition(position);
    co_await engine::NextFrame();
  }

  DetachChild("OnDeath");
  PlaySound("OnDeath");
  PlayAnimation("OnDeath");
  if (engine::GameObject* reach = objFxReach.get()) {
    reach->transform()->SetPosition(targetPosition);
    reach->SetActive(true);
  }
  if (onReach) onReach();
  if (onReachRoutine) {
    // Moved out and cleared before the await, so the routine runs once and the member is already
    // empty while it runs.
    engine::Routine arrival = std::move(*onReachRoutine);
    onReachRoutine.reset();
    co_await std::move(arrival);
  }

  // Gravity is held until the arrival routine is over, but not through Death and the closing clip.
  ReleaseGravity();
  co_await Death();
  while (animator.IsPresent() && animator->IsPlaying()) co_await engine::NextFrame();
  isComplete = true;
}

// ---- NodeEffect ----

void NodeEffect::Initialize() {
  offset = RandomOffset(offsetAngle, offsetDistace);
  time = 1.f;
  StrikeEffect::Initialize();
}

engine::Routine NodeEffect::Death() { co_await engine::NextFrame(); }

Vector3 NodeEffect::GetNewPosition(Vector3 to) {
  const Vector3 flat = to - startPosition;
  const float distance = std::sqrt(flat.x * flat.x + flat.y * flat.y);
  // time falls from 1 to 0 at a pace of 6 units per second of fixed time. With a distance of 3 and
  // a fixed step of 0.02 it loses 0.04 a frame and arrives after about 25 frames; a distance of 0
  // arrives at once.
  time = distance > 0 ? std::max(0.f, time - 6.f * engine::Time::fixedDeltaTime / distance) : 0.f;
  if (isLinear) return to + (startPosition - to) * time;
  const Vector3 p = to + offset * time;
  // Start (0, 0), target (4, 0), offset (0, 2) and time 0.5 give p = (4, 1) and the position (2,
  // 0.5). At time 1 the result is the start, at 0 the target.
  return p + (startPosition - p) * time;
}

// ---- RocketEffect ----

void RocketEffect::Initialize() {
  _speed = Draw(speed);
  offset = RandomOffset(offsetAngle, offsetDistace);
  // Forgotten here so that the first step of the new flight measures it again.
  distance.reset();
  StrikeEffect::Initialize();
}

Vector3 RocketEffect::GetNewPosition(Vector3 to) {
  const Vector3 current = transform()->position();
  const float step = _speed * engine::Time::fixedDeltaTime;
  if (step <= 0) return to;  // a rocket without speed would never arrive
  if (!distance) {
    const float length = offset.magnitude();
    // Holds a ratio, path length over offset length. A path of 10 and an offset of 2 give 5, so
    // the offset shrinks by a fifth of each step and is used up after about 10 units of travel.
    distance = length == 0 ? 0.f : Vector3::Distance(current, to) / length;
  } else if (*distance != 0) {
    offset = Vector3::MoveTowards(offset, Vector3::zero(), step / *distance);
  }
  return Vector3::MoveTowards(current, to + offset, step);
}
