/*
 * Keeps one state for each clip name and drives the object's pose from whichever state is playing.
 * Play rewinds the chosen state, poses its first moment at once and leaves time to Update, which
 * passes the scaled frame time to Advance. Every start or stop changes playCount_; Advance and
 * Update compare it with a copy taken beforehand to notice that an event handler switched clips
 * under them.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Animation::Awake() {
  for (const auto& name : clips) {
    auto c = AnimationClip::Load(name);
    // The key is the clip's own name, which its data may set apart from the resource name; a
    // second clip of the same name replaces the first.
    if (c) AddClip(c, c->name);
  }
}

void Animation::OnEnable() {
  // A clip still playing when the object is enabled again goes on from its time instead of
  // restarting.
  if (playAutomatically && !isPlaying()) Play();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, const std::string& name) {
  if (!c) return;
  // Replacing reuses the state, so pointers to it, its speed and its playing flag survive; only
  // the time restarts.
  if (State* s = GetState(name)) {
    s->clip = std::move(c);
    s->time = 0;
    s->cycles = 0;
    return;
  }
  auto s = std::make_unique<State>();
  s->name = name;
  s->clip = std::move(c);
  states_.push_back(std::move(s));
}

Animation::State* Animation::GetState(const std::string& name) {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

const Animation::State* Animation::GetState(const std::string& name) const {
  for (auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

Animation::State* Animation::DefaultState() {
  if (!clip.empty()) return GetState(clip);
  return states_.empty() ? nullptr : states_.front().get();
}

bool Animation::Play() {
  State* s = DefaultState();
  return s && Play(s->name);
}

bool Animation::Play(const std::string& name) {
  State* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_) s->playing = false;
  target->time = 0;
  target->cycles = 0;
  target->playing = true;
  target->fresh = true;
  ++playCount_;
  target->clip->Sample(gameObject(), 0);
  return true;
}

bool Animation::CrossFade(const std::string& name, float /*fadeLength*/) { return Play(name); }

void Animation::Stop() {
  for (auto& s : states_) {
    s->playing = false;
    s->time = 0;
    s->cycles = 0;
  }
  ++playCount_;
}

void Animation::Stop(const std::string& name) {
  if (State* s = GetState(name)) {
    s->playing = false;
    s->time = 0;
    s->cycles = 0;
    ++playCount_;
  }
}

bool Animation::IsPlaying(const std::string& name) const {
  const State* s = GetState(name);
  return s && s->playing;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->playing) return true;
  return false;
}

void Animation::Sample() {
  for (auto& s : states_)
    if (s->playing)
      s->clip->Sample(gameObject(),
                      float(s->loop() && s->length() > 0 ? std::fmod(s->time, double(s->length())) : s->time));
}

void Animation::Advance(State& s, float dt) {
  if (!s.playing || !s.clip) return;
  const AnimationClip& c = *s.clip;
  // Starting slightly before the start time lets an event at time 0 count as passed in the first
  // step.
  const double from = s.fresh ? s.time - 2 * AnimationClip::kTimeTolerance : s.time;
  s.fresh = false;
  double to = s.time + double(dt) * s.speed;
  const bool ends = !(c.loop && c.length > 0) && to + AnimationClip::kTimeTolerance >= c.length;
  if (ends) to = c.length;
  s.time = to;
  const long play = playCount_;
  // With length 2 and to = 5 the pose is taken at 1 and cycles becomes 2, while s.time stays 5.
  const float at = c.loop && c.length > 0 ? float(AnimationClip::CycleTime(to, double(c.length), s.cycles)) : float(to);
  if (c.events.empty()) {
    s.binding.Sample(s.clip, gameObject(), at);
  } else {
    auto clipRef = s.clip;  // kept alive while its events run
    Ref<GameObject> self = gameObject();
    s.binding.Sample(clipRef, self.get(), at);
    clipRef->EventsPassed(from, to, [&](const AnimationEvent& e) {
      if (play == playCount_ && self.IsPresent()) SendAnimationEvent(self.get(), e);
    });
  }
  // If a handler restarted this clip, the count differs and the new run must not be stopped here.
  if (ends && play == playCount_) {
    s.playing = false;
    ++playCount_;
  }
}

void Animation::Update() {
  const long play = playCount_;
  // Handlers may add clips and grow states_, so the walk goes by index; the states themselves stay
  // put on the heap.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i]->playing) continue;
    Advance(*states_[i], Time::deltaTime);
    if (play != playCount_ || IsDestroyed()) break;  // an event changed what plays
  }
}

}  // namespace engine
