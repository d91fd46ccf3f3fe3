/*
 * Start lists the skeleton's animations in data order and plays index 1 unlooped; with fewer than
 * two, nothing plays.
 */
#include "flow/scenes/game/May.h"

void May::Start() {
  currentState = EState::Idle;
  engine::SkeletonAnimation* s = skeletonAnimation.get();
  if (!s) return;
  anims.clear();
  if (const engine::SkeletonData* data = s->skeletonData())
    for (const engine::SkeletonAnimationData& a : data->animations) anims.push_back(&a);
  if (anims.size() > 1) s->SetAnimation(0, anims[1], false);
}
