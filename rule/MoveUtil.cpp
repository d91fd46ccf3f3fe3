/*
 * Drives the position or scale of objects toward a target with routines run by one host component.
 * The public calls choose a law and pass through Start, or go straight to Track for the curved
 * move; Track starts the routine and files its handle under the object. Run and RunCurvel then
 * advance one step a frame and finish with the completion action. Host and table are static and
 * shared by all callers, so Awake or Init has to set a host before a motion is requested.
 */
#include "rule/MoveUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

using engine::Vector3;

namespace {

// A remaining distance within maxStep returns `to` itself, which lets Run's comparison with the
// target end the motion. Going to 10 with a step of 3, a start at 0 gives 3 and a start at 8 gives
// 10.
Vector3 Towards(Vector3 from, Vector3 to, float maxStep) {
  const Vector3 d = to - from;
  const float length = d.magnitude();
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}

// One critically damped smoothing step toward the target, the velocity carried in `velocity`; a
// step that would pass the target lands on it and stops.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
  // Keeps a zero smoothing time from dividing by zero below.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // A rational approximation of exp(-x): for x = 1 it gives 1 / 2.715, about 0.368.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 c = current - target;
  const Vector3 k = (velocity + c * omega) * dt;
  velocity = (velocity - k * omega) * e;
  Vector3 out = target + (c + k) * e;
  const Vector3 before = target - current, after = out - target;
  // A positive dot product means the new point lies beyond the target. Going from 0 to 10, a
  // result of 11 gives 10 * 1 > 0 and is put back to 10.
  if (before.x * after.x + before.y * after.y + before.z * after.z > 0) {
    out = target;
    velocity = {};
  }
  return out;
}

constexpr float kDegrees = 180.f / 3.14159265f;

// The normalised linear blend of two turns about the view axis, taken the shorter way round, as
// an angle in degrees.
float Nlerp(float fromDegrees, float toDegrees, float t) {
  // The cosine and sine of half the angle are the rotation's quaternion parts. The atan2 at the
  // end needs only their direction, so the blend is never divided by its length.
  const float a = fromDegrees / kDegrees / 2, b = toDegrees / kDegrees / 2;
  float cw = std::cos(b), sw = std::sin(b);
  const float c0 = std::cos(a), s0 = std::sin(a);
  // Negating both parts describes the same turn but picks the shorter arc: from 0 to 270 degrees,
  // t = 1 gives -90.
  if (c0 * cw + s0 * sw < 0) cw = -cw, sw = -sw;
  const float c = c0 + (cw - c0) * t, s = s0 + (sw - s0) * t;
  if (c == 0 && s == 0) return fromDegrees;
  return 2 * std::atan2(s, c) * kDegrees;
}

}  // namespace

MoveUtil::Table& MoveUtil::table() {
  static Table t;
  return t;
}

engine::Ref<engine::Component>& MoveUtil::host() {
  static engine::Ref<engine::Component> h;
  return h;
}

// The component that woke last becomes the host, and entries left in the shared table are
// forgotten.
void MoveUtil::Awake() {
  table().clear();
  host() = this;
  StartCoroutine(Cleaning(), "Cleaning");
}

void MoveUtil::Init(engine::Component* newHost) { host() = newHost; }

void MoveUtil::MoveLine(engine::Transform* tf, Vector3 target, float speed, Done done, float delay) {
  Start(tf, target, speed, std::move(done), delay, Law::Line, false);
}
void MoveUtil::MoveSmooth(engine::Transform* tf, Vector3 target, float moveTime, Done done, float delay) {
  // The time travels in Start's `speed` parameter; under Law::Smooth, Run hands it to SmoothDamp
  // as the smoothing time.
  Start(tf, target, moveTime, std::move(done), delay, Law::Smooth, false);
}
void MoveUtil::MoveFlash(engine::Transform* tf, Vector3 target, float speed, Done done, float delay) {
  Start(tf, target, speed, std::move(done), delay, Law::Flash, false);
}
void MoveUtil::ScaleTo(engine::Transform* tf, Vector3 target, float speed, Done done, float delay) {
  Start(tf, target, speed, std::move(done), delay, Law::Line, true);
}
void MoveUtil::ScaleSmoothTo(engine::Transform* tf, Vector3 target, float smoothTime, Done done, float delay) {
  Start(tf, target, smoothTime, std::move(done), delay, Law::Smooth, true);
}
void MoveUtil::ScaleFlashTo(engine::Transform* tf, Vector3 target, float speed, Done done, float delay) {
  Start(tf, target, speed, std::move(done), delay, Law::Flash, true);
}

void MoveUtil::MoveCurvel(engine::Transform* tf, Vector3 target, float speed, Done done, float delay,
                          bool randomDirection) {
  Track(tf, [&] { return RunCurvel(tf, target, speed, std::move(done), delay, randomDirection); });
}

void MoveUtil::Start(engine::Transform* tf, Vector3 target, float speed, Done done, float delay, Law law, bool scale) {
  Track(tf, [&] { return Run(tf, target, speed, std::move(done), delay, law, scale); });
}

// `make` runs only when host and object are present, and before Track returns, so the callers'
// lambdas can capture their locals by reference. Otherwise no routine starts and the completion
// action is not called.
void MoveUtil::Track(engine::Transform* tf, const std::function<engine::Routine()>& make) {
  engine::Component* h = host().get();
  if (!engine::IsPresent(h) || !engine::IsPresent(tf)) {
    engine::Log::Warn("MoveUtil: the host or the moved object is missing");
    return;
  }
  auto& entry = table()[tf];
  entry.first = tf;
  // The entry is made before the routine starts: its first step may already run here.
  engine::RoutineHandle handle = h->StartCoroutine(make());
  // Looked up again rather than through `entry`: a completion action run in the first step may
  // have called StopTranform or Clear, which would leave that reference dangling.
  table()[tf].second.push_back(handle);
}

engine::Routine MoveUtil::RunCurvel(engine::Ref<engine::Transform> tf, Vector3 target, float speed, Done done,
                                    float delay, bool randomDirection) {
  if (delay > 0) {
    const double wait = delay;
    co_await engine::Seconds(wait);
  }
  // Both factors grow with elapsed time. After one second speedMove is about 0.2, which makes a
  // step of 0.2 * speed per frame.
  float speedMove = 0, speedRotation = 0;
  bool stopMove = false;
  if (randomDirection)
    if (engine::Transform* t = tf.get()) t->SetRotation(float(engine::Random::Range(0, 360)));
  while (!stopMove) {
    engine::Transform* t = tf.get();
    if (!engine::IsPresent(t)) break;
    const Vector3 here = t->position();
    const float dx = target.x - here.x, dy = target.y - here.y;
    // The turn that brings the up axis onto the way to the target, blended in by the
    // normalised linear blend of the two rotations (the shorter way round).
    const float desired = std::atan2(-dx, dy) * kDegrees;
    const float blend = std::clamp(speedRotation * speed, 0.f, 1.f);
    const float angle = Nlerp(t->rotation(), desired, blend);
    t->SetRotation(angle);
    const float radians = angle / kDegrees;
    const Vector3 up{-std::sin(radians), std::cos(radians), 0};
    t->SetPosition(here + up * (speed * speedMove));
    const float dt = engine::Time::deltaTime;
    speedRotation += dt / 3;
    speedMove += dt / 5;
    // Uses the distance from before this frame's step, so that step and one more frame pass before
    // the object is put on the target.
    stopMove = dx * dx + dy * dy < 0.1f;
    co_await engine::NextFrame();
  }
  if (engine::Transform* t = tf.get(); engine::IsPresent(t)) t->SetPosition(target);
  // Also reached when the object has vanished, since the loop then leaves by break.
  if (done) done();
}

engine::Routine MoveUtil::Run(engine::Ref<engine::Transform> tf, Vector3 target, float speed, Done done, float delay,
                              Law law, bool scale) {
  if (delay > 0) {
    const double wait = delay;
    co_await engine::Seconds(wait);
  }
  float speedMove = 0;
  Vector3 velo{};
  while (true) {
    engine::Transform* t = tf.get();
    // The object may be destroyed during a wait, so it is fetched anew each frame. If it is gone,
    // the completion action still runs.
    if (!engine::IsPresent(t)) break;
    const Vector3 value = scale ? t->localScale : t->position();
    // An object already at its target finishes here without waiting a frame.
    if (value == target) break;
    Vector3 next = value;
    const float dt = engine::Time::deltaTime;
    switch (law) {
      case Law::Line:
        next = Towards(value, target, speed * dt);
        break;
      case Law::Flash:
        // The step length itself grows from zero: with speed 10 it is 0 in the first frame and
        // 0.04 after a frame of 0.02 seconds.
        next = Towards(value, target, speedMove * speed);
        speedMove += dt / 5;
        break;
      case Law::Smooth:
        next = SmoothDamp(value, target, velo, speed, dt);
        // Damped steps shrink near the target, so the last hundredth is skipped to let the loop
        // end.
        if ((next - target).magnitude() < 0.01f) next = target;
        break;
    }
    if (scale) t->localScale = next;
    else t->SetPosition(next);
    co_await engine::NextFrame();
  }
  if (done) done();
}

// Finished handles are passed over, and the entry is dropped even when the host is gone.
void MoveUtil::StopTranform(engine::Transform* tf) {
  auto it = table().find(tf);
  if (it == table().end()) return;
  if (engine::Component* h = host().get())
    for (auto& handle : it->second.second)
      if (handle.IsRunning()) h->StopCoroutine(handle);
  table().erase(it);
}

void MoveUtil::StopMove() {
  if (engine::Component* h = host().get()) h->StopAllCoroutines();
}

void MoveUtil::Clear() {
  StopMove();
  table().clear();
}

engine::Routine MoveUtil::Cleaning() {
  while (engine::IsPresent(this)) {
    co_await engine::Seconds(1.0);
    // An entry goes when its object is gone or none of its routines runs. A single running routine
    // keeps the whole list, finished handles included.
    std::erase_if(table(), [](const auto& entry) {
      if (!engine::IsPresent(entry.second.first)) return true;
      return std::none_of(entry.second.second.begin(), entry.second.second.end(),
                          [](const engine::RoutineHandle& h) { return h.IsRunning(); });
    });
  }
}
