#include "rule/effects/AnimationEffect.h"

void AnimationEffect::Launch() {
  if (!animator) Initialize();
  ContentAnimator* clips = animator.get();
  if (!clips || !clips->_clips.contains(clipName)) return;
  // The clip player goes back to "Idle" by itself once the clip is over, when it knows one.
  clips->Play(clipName);
}

bool AnimationEffect::IsComplete() { return !animator || !animator->IsPlaying(); }
