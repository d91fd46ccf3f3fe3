/*
 * Keeps the list of running tweens and moves each one towards its end value at every step. The
 * factories give a tween two closures: start_ takes the start value once the delay is over, and
 * apply_ writes the value for an eased fraction. Finish marks a tween done, but the list is
 * trimmed only at the end of StepAll or emptied by KillAll, so code that walks it must check
 * done_.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/TweenRunner.h"

namespace engine {

namespace {
// Shares ownership, so a tween keeps running when its maker drops the pointer.
std::vector<TweenPtr>& Active() {
  static std::vector<TweenPtr> list;
  return list;
}
// `t` is not clamped: from 0.2 to 0.6, a fraction of 1.1 gives 0.64.
Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

TweenPtr Tween::Make(Object* target, float duration) {
  TweenRunner::Ensure();
  TweenPtr t(new Tween());
  t->target_ = target;
  // Remembered apart from target_, so a tween made without a target can be told from one whose
  // target is gone.
  t->hasTarget_ = target != nullptr;
  t->duration_ = duration;
  t->createdFrame_ = Time::frameCount;
  Active().push_back(t);
  return t;
}

TweenPtr Tween::Move(Transform* target, Vector3 to, float duration) {
  auto t = Make(target, duration);
  // On the heap because two closures share it: start_ fills it and apply_ reads it.
  auto from = std::make_shared<Vector3>();
  t->start_ = [target, from] { *from = target->position(); };
  t->apply_ = [target, from, to](float e) { target->SetPosition(Vector3::LerpUnclamped(*from, to, e)); };
  return t;
}

TweenPtr Tween::LocalMove(Transform* target, Vector3 to, float duration) {
  auto t = Make(target, duration);
  auto from = std::make_shared<Vector3>();
  t->start_ = [target, from] { *from = target->localPosition; };
  t->apply_ = [target, from, to](float e) { target->localPosition = Vector3::LerpUnclamped(*from, to, e); };
  return t;
}

TweenPtr Tween::Scale(Transform* target, Vector3 to, float duration) {
  auto t = Make(target, duration);
  auto from = std::make_shared<Vector3>();
  t->start_ = [target, from] { *from = target->localScale; };
  t->apply_ = [target, from, to](float e) { target->localScale = Vector3::LerpUnclamped(*from, to, e); };
  return t;
}

TweenPtr Tween::Value(Object* target, float from, float to, float duration, std::function<void(float)> setter) {
  auto t = Make(target, duration);
  // Must not be left unset: StepAll and Kill call start_ without a test, and an empty
  // std::function throws.
  t->start_ = [] {};
  t->apply_ = [from, to, setter = std::move(setter)](float e) {
    if (setter) setter(from + (to - from) * e);
  };
  return t;
}

TweenPtr Tween::ColorTo(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                        float duration) {
  auto t = Make(target, duration);
  auto from = std::make_shared<Color>();
  t->start_ = [getter = std::move(getter), from] { *from = getter ? getter() : Color{}; };
  t->apply_ = [setter = std::move(setter), from, to](float e) {
    if (setter) setter(LerpColor(*from, to, e));
  };
  return t;
}

void Tween::Finish(bool runCallback) {
  if (done_) return;
  // Set before the callback runs, so a Kill of this tween from inside it returns at once.
  done_ = true;
  if (!runCallback) return;
  completed_ = true;
  if (onComplete_) {
    auto callback = std::move(onComplete_);
    callback();
  }
}

void Tween::Kill(bool complete) {
  if (done_) return;
  // With the target gone, `complete` is ignored, since apply_ would write through a dangling
  // pointer.
  if (complete && (!hasTarget_ || target_.IsPresent())) {
    // Killed before its first step, the tween has no start value yet, and apply_ reads it.
    if (!started_) {
      started_ = true;
      start_();
    }
    apply_(1);
    Finish(true);
    return;
  }
  Finish(false);
}

int Tween::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  auto snapshot = Active();
  int n = 0;
  for (auto& t : snapshot) {
    const Object* own = t->target_.get();
    auto* component = dynamic_cast<const Component*>(own);
    // Matches the object itself or a component on it: killing a game object ends tweens of its
    // Transform, but killing the Transform leaves those made for the game object.
    if (t->done_ || !own || (own != target && (!component || component->gameObject() != target))) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}
void Tween::KillAll() {
  auto snapshot = std::move(Active());
  // A moved-from vector has no promised content, so it is emptied explicitly.
  Active().clear();
  for (auto& t : snapshot) t->Finish(false);
}

int Tween::ActiveCount() {
  return int(std::count_if(Active().begin(), Active().end(), [](const TweenPtr& t) { return !t->done_; }));
}

void Tween::StepAll(float deltaTime, float unscaledDeltaTime) {
  auto snapshot = Active();  // callbacks may add or kill tweens
  for (auto& t : snapshot) {
    if (t->done_ || t->createdFrame_ == Time::frameCount) continue;
    if (t->hasTarget_ && !t->target_.IsPresent()) {
      t->Finish(false);
      continue;
    }
    t->elapsed_ += t->unscaled_ ? unscaledDeltaTime : deltaTime;
    // elapsed_ includes the delay, so time past it counts: delay 0.2, duration 0.5 and elapsed 0.3
    // give a fraction of 0.2 below. A duration of 0 goes straight to 1.
    if (t->elapsed_ < t->delay_) continue;
    if (!t->started_) {
      t->started_ = true;
      t->start_();
    }
    float f = t->duration_ > 0 ? std::min(1.f, (t->elapsed_ - t->delay_) / t->duration_) : 1.f;
    t->apply_(Evaluate(t->ease_, f));
    if (f >= 1) t->Finish(true);
  }
  // Works on the live list, not the snapshot, so tweens added by callbacks stay.
  std::erase_if(Active(), [](const TweenPtr& t) { return t->done_; });
}

}  // namespace engine
