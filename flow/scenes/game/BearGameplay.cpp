/*
 * Runs the mascot as a small state machine: the state's number picks the animation, its loop flag
 * and its row of successors. The skeleton's complete event drives OnComplete, which goes back
 * through SetState. Start must run first, as it fills the animation list and lifts the guard in
 * SetState.
 */
#include "flow/scenes/game/BearGameplay.h"

#include "engine/Random.h"

const std::array<std::vector<BearState>, 11> BearGameplay::nextStates{
    std::vector<BearState>{BearState::ngacnhien, BearState::ngacnhien2, BearState::ngacnhien3},
    {BearState::buon1_2},
    {},
    {BearState::binhthuong},
    {BearState::chienthang1_2},
    {},
    {BearState::binhthuong},
    {BearState::binhthuong},
    {BearState::binhthuong},
    {BearState::thua1_2},
    {}};

void BearGameplay::Start() {
  skeleton = gameObject()->GetComponent<engine::SkeletonAnimation>();
  engine::SkeletonAnimation* s = skeleton.get();
  if (!s) return;
  // A repeated Start would otherwise leave two listeners, and each completion would count twice.
  if (completeListener_) s->complete.Remove(completeListener_);
  completeListener_ = s->complete.Add(this, [this](engine::TrackEntry& e) { OnComplete(e); });
  anims.clear();
  if (const engine::SkeletonData* data = s->skeletonData())
    for (const engine::SkeletonAnimationData& a : data->animations) anims.push_back(&a);
  IsInit = true;
}

void BearGameplay::SetState(BearState _state) {
  if (!IsInit) return;
  if (_state == state && _state != BearState::binhthuong) return;
  if (_state == BearState::binhthuong) binhthuongStateLoopTime = engine::Random::Range(3, 5);
  state = _state;
  const size_t n = size_t(_state);
  engine::SkeletonAnimation* s = skeleton.get();
  if (s && n < anims.size()) s->SetAnimation(0, anims[n], stateLoop[n]);
}

void BearGameplay::OnComplete(engine::TrackEntry&) {
  const std::vector<BearState>& next = nextStates[size_t(state)];
  if (next.empty()) return;
  if (state == BearState::binhthuong && binhthuongStateLoopTime > 0) {
    // The looping clip simply plays on. With a count of 3, three completions end here and the
    // fourth picks a surprise.
    --binhthuongStateLoopTime;
    return;
  }
  SetState(next[size_t(engine::Random::Range(0, int(next.size())))]);
}
