/*
 * Awake turns the listed states into entries with loaded clips, and OnEnable enters the default
 * one through Play. Play resets the clock and poses the object at once; Update then moves the
 * clock, poses through the entry's binding and sends the events passed. Event handlers may call
 * back into Play or AddState, so Update guards its event loop with a play count and its own hold
 * on the clip.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Animator::Awake() {
  for (const auto& s : states) {
    auto clip = AnimationClip::Load(s.clip);
    if (!clip) {
      Log::Error("animator on '{}': state '{}' has no clip", name(), s.name);
      continue;
    }
    AddState(s.name, clip, s.speed);
  }
}

void Animator::OnEnable() {
  if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip, float stateSpeed) {
  if (!clip) return;
  // Replacing in place keeps currentIndex_ valid, so a state that is playing goes on with the new
  // clip at its old time.
  for (auto& e : entries_)
    if (e.name == stateName) {
      e.clip = std::move(clip);
      e.speed = stateSpeed;
      return;
    }
  entries_.push_back({stateName, std::move(clip), stateSpeed, {}});
}

const Animator::Entry* Animator::Find(const std::string& stateName) const {
  for (auto& e : entries_)
    if (e.name == stateName) return &e;
  return nullptr;
}

bool Animator::HasState(const std::string& stateName) const { return Find(stateName) != nullptr; }

float Animator::StateLength(const std::string& stateName) const {
  const Entry* e = Find(stateName);
  if (!e || !e->clip) return 0;
  const float rate = std::abs(speed * e->speed);
  // A clip of 3 s at speeds 2 and 0.5 has rate 1 and takes 3 s; a rate of 0 gives 0 instead of a
  // division by zero.
  return rate > 0 ? e->clip->length / rate : 0;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
  const Entry* e = Find(state);
  if (!e) {
    Log::Warn("animator on '{}' has no state '{}'", name(), state);
    return false;
  }
  current_ = state;
  currentIndex_ = size_t(e - entries_.data());
  time_ = double(std::max(0.f, normalizedTime) * e->clip->length);
  cycles_ = 0;
  ended_ = false;
  fresh_ = true;
  // Tells an Update whose event handler called Play that its remaining events belong to the
  // earlier play.
  ++playCount_;
  e->clip->Sample(gameObject(), float(time_));
  return true;
}

float Animator::normalizedTime() const {
  const Entry* e = Find(current_);
  if (!e || e->clip->length <= 0) return ended_ ? 1.f : 0.f;
  return float(time_ / e->clip->length);
}

bool Animator::isPlaying() const { return !current_.empty() && !ended_; }

void Animator::Update() {
  if (current_.empty() || ended_ || currentIndex_ >= entries_.size()) return;
  Entry* e = &entries_[currentIndex_];
  const AnimationClip& clip = *e->clip;
  const double dt = double(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed * e->speed;
  // The window excludes its start, so the first frame opens it a little earlier; otherwise an
  // event at exactly the starting time, such as 0, would be lost.
  const double from = fresh_ ? time_ - 2 * AnimationClip::kTimeTolerance : time_;
  fresh_ = false;
  double to = time_ + dt;
  const bool looping = clip.loop && clip.length > 0;
  if (!looping && to + AnimationClip::kTimeTolerance >= clip.length) {
    to = clip.length;
    ended_ = true;
  }
  time_ = to;
  // Only the pose time wraps: with length 0.5, a time of 1.2 poses at 0.2, while time_ stays 1.2
  // for counting events.
  const float at = float(looping ? AnimationClip::CycleTime(to, double(clip.length), cycles_) : to);
  if (clip.events.empty()) {
    e->binding.Sample(e->clip, gameObject(), at);
    return;
  }
  // A handler may replace this clip or move the entries with AddState, so e is not used once
  // events are being sent.
  auto kept = e->clip;  // kept alive while its events run
  const long play = playCount_;
  Ref<GameObject> self = gameObject();
  e->binding.Sample(kept, self.get(), at);
  kept->EventsPassed(from, to, [&](const AnimationEvent& ev) {
    if (play == playCount_ && self.IsPresent()) SendAnimationEvent(self.get(), ev);
  });
}

}  // namespace engine
