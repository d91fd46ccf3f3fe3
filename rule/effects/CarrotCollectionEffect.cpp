/*
 * Steps the icon through four timed legs, with step and time carried over between calls. Each
 * GetNewPosition call advances the clock by one fixed step, so call it once per step. Initialize
 * rewinds the state.
 */
#include "rule/effects/CarrotCollectionEffect.h"

#include "engine/Time.h"

using engine::Vector3;

void CarrotCollectionEffect::Initialize() {
  IsInit = false;
  step = 0;
  time = 1.f;
  right = 1;
  CollectionEffect::Initialize();
}

Vector3 CarrotCollectionEffect::GetNewPosition(Vector3 to) {
  const float dt = engine::Time::fixedDeltaTime;
  if (!IsInit) {
    right = to.x > startPosition.x ? 1 : -1;
    // From (2, 3) towards a target on the right, target1 is (2.5, 3.5) and target2 is (3, 3).
    target1 = startPosition + (Vector3(float(right), 0) + Vector3(0, 1)) * 0.5f;
    target2 = startPosition + Vector3(float(right), 0);
    IsInit = true;
  }
  // Each leg runs its time from 1 down to 0 and hands over to the next one at the leg's end.
  auto leg = [this](Vector3 from, Vector3 end, float rate) {
    // A rate of 4 * dt makes a leg last about 0.25 s, whatever its length.
    time -= rate;
    if (time >= 0) return end + (from - end) * time;
    ++step;
    time = 1.f;
    return end;
  };
  switch (step) {
    case 0:
      return leg(startPosition, target1, 4 * dt);
    case 1:
      return leg(target1, target2, 4 * dt);
    case 2:
      return leg(target2, target2, 10 * dt);
    default:
      time -= 2 * dt;
      if (time < 0) return to;
      return to + (target2 - to) * time;
  }
}
