/*
 * Plays clips by translating short names into the clips' own names, which are what the engine's
 * player knows. Awake fills the lookup table, so it has to run before a play call can find
 * anything. The play calls record the short name in current_clip, which Update and the nameless
 * Stop use to pick their clip. Work that spans frames runs in coroutines, which test the player
 * again after waiting.
 */
#include "kit/anim/ContentAnimator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

using engine::Time;

void ContentAnimator::Awake() {
  anim = GetComponent<engine::Animation>();
  _clips.clear();
  for (const auto& c : clips) {
    if (c.clip.empty()) continue;
    auto clip = engine::AnimationClip::Load(c.clip);
    if (!clip) continue;  // logged by the loader
    // emplace leaves an existing entry alone, so a duplicate neither replaces the first clip nor
    // reaches the player.
    if (!_clips.emplace(c.name, clip).second) {
      engine::Log::Error("ContentAnimator on '{}': the short name '{}' is given twice; the first one counts", name(),
                         c.name);
      continue;
    }
    // Registered under the clip's own name; that is why the other methods pass clip->name to the
    // player.
    if (anim) anim->AddClip(clip, clip->name);
  }
}

const engine::AnimationClip* ContentAnimator::Find(const std::string& shortName) const {
  auto it = _clips.find(shortName);
  return it == _clips.end() ? nullptr : it->second.get();
}

void ContentAnimator::Play(const std::string& shortName) {
  const engine::AnimationClip* clip = Find(shortName);
  if (!clip) return;
  current_clip = shortName;
  if (!anim) return;
  anim->Play(clip->name);
  if (_clips.count("Idle")) StartCoroutine(BackToIdle(), "BackToIdle");
}

// Starts "Idle" on the player directly; going through Play would launch another BackToIdle each
// time.
engine::Routine ContentAnimator::BackToIdle() {
  auto nothingPlays = engine::Until([this] { return !anim || !anim->isPlaying(); });
  co_await nothingPlays;
  if (const engine::AnimationClip* idle = Find("Idle"); idle && anim) anim->Play(idle->name);
}

engine::Routine ContentAnimator::PlayAndWait(std::string shortName) {
  const engine::AnimationClip* clip = Find(shortName);
  if (!clip || !anim) co_return;
  current_clip = shortName;
  // The name is copied, and the condition below captures the copy and the player reference instead
  // of `this`, so polling does not touch this component.
  const std::string clipName = clip->name;
  anim->Play(clipName);
  engine::Ref<engine::Animation> player = anim;
  // A named wait: a capturing lambda must not be a temporary of the co_await expression.
  auto whilePlaying = engine::While([player, clipName] { return player && player->IsPlaying(clipName); });
  co_await whilePlaying;
}

void ContentAnimator::Stop(const std::string& shortName) {
  if (const engine::AnimationClip* clip = Find(shortName); clip && anim) anim->Stop(clip->name);
  current_clip.clear();
}

void ContentAnimator::Stop() {
  // current_clip is passed by reference, so the named overload must do its lookup before it clears
  // the string.
  if (!current_clip.empty()) Stop(current_clip);
  current_clip.clear();
}

void ContentAnimator::Complete(const std::string& shortName) { StartCoroutine(Completing(shortName)); }

engine::Routine ContentAnimator::Completing(std::string shortName) {
  const engine::AnimationClip* clip = Find(shortName);
  if (!clip || !anim) co_return;
  const std::string clipName = clip->name;
  // Time within the current cycle: a 1 s clip at 2.35 gives 0.35 and waits on, at 3.05 it gives
  // 0.05 and the wait ends. A missing state or a length of 0 yields 0, which also ends the wait
  // and keeps fmod from dividing by zero.
  auto inCycle = [this, clipName] {
    engine::Animation::State* s = anim ? anim->GetState(clipName) : nullptr;
    if (!s || s->length() <= 0) return 0.0;
    return std::fmod(s->time, double(s->length()));
  };
  while (inCycle() > 0.1) co_await engine::NextFrame();
  if (!anim) co_return;
  if (engine::Animation::State* s = anim->GetState(clipName)) {
    // The time must be set before Sample, so that the pose taken is the one at time 0.
    s->time = 0;
    anim->Sample();
  }
  co_await engine::NextFrame();
  if (anim) anim->Stop(clipName);
  current_clip.clear();
}

bool ContentAnimator::IsPlaying(const std::string& shortName) const {
  const engine::AnimationClip* clip = Find(shortName);
  return clip && anim && anim->IsPlaying(clip->name);
}

bool ContentAnimator::IsPlaying() const { return anim && anim->isPlaying(); }

// Acts only at time scale 0; at other scales the clip's own step moves it, and a second step here
// would make it run too fast.
void ContentAnimator::Update() {
  // During a pause the clip keeps moving by real time.
  if (!ignoreTimeScale || Time::timeScale != 0 || !anim || current_clip.empty()) return;
  const engine::AnimationClip* clip = Find(current_clip);
  if (!clip) return;
  if (engine::Animation::State* s = anim->GetState(clip->name); s && s->playing)
    anim->Advance(*s, Time::unscaledDeltaTime);
}
