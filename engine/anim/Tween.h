#pragma once
// Tweens: a value moved from where it is to a target value over a duration, with an easing
// curve, an optional delay and a completion callback.
//
//   Tween::Move(icon->transform(), target, 0.5f)->SetEase(Ease::InBack).SetDelay(0.2f).OnComplete([&] { ... });
//
// A tween is stepped once per frame by the tween runner, from the frame after it was made, by the
// scaled frame time (or the unscaled one with SetUpdate(true)). The start value is taken when the
// delay is over. A tween whose target object is destroyed stops silently: no further step and no
// completion callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/Ease.h"

namespace engine {

class Transform;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween {
 public:
  // World position of a transform.
  static TweenPtr Move(Transform* target, Vector3 to, float duration);
  static TweenPtr LocalMove(Transform* target, Vector3 to, float duration);
  // Local scale of a transform.
  static TweenPtr Scale(Transform* target, Vector3 to, float duration);
  static TweenPtr Scale(Transform* target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
  }
  // A number handed to `setter` every step; `target` (may be none) ties it to an object's life.
  static TweenPtr Value(Object* target, float from, float to, float duration, std::function<void(float)> setter);
  // A colour read once from `getter` when the tween starts and written through `setter`.
  static TweenPtr ColorTo(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                          float duration);

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // True: unscaled time (runs while the game is paused).
  Tween& SetUpdate(bool ignoreTimeScale) {
    unscaled_ = ignoreTimeScale;
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }

  // Stops the tween; with `complete` it first jumps to the end value and runs its callback.
  void Kill(bool complete = false);
  // Not yet finished or killed.
  bool IsActive() const { return !done_; }
  bool IsComplete() const { return completed_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  Ease ease() const { return ease_; }
  const Object* target() const { return target_.get(); }

  // Kills every active tween of an object or of one of its components; gives how many.
  static int Kill(const Object* target, bool complete = false);
  static void KillAll();
  static int ActiveCount();
  // One step of every active tween; the tween runner calls it once per frame.
  static void StepAll(float deltaTime, float unscaledDeltaTime);

 private:
  Tween() = default;
  static TweenPtr Make(Object* target, float duration);
  void Finish(bool runCallback);

  Ref<Object> target_;
  bool hasTarget_ = false;
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  long createdFrame_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool started_ = false;
  bool done_ = false;
  bool completed_ = false;
  std::function<void()> start_;       // takes the start value
  std::function<void(float)> apply_;  // writes the value at an eased fraction
  std::function<void()> onComplete_;
};

}  // namespace engine
