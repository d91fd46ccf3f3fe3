/*
 * Drives the fox as a state machine: StartRoutine collects the skeleton's animations and enters
 * start1, SetState plays the one at the state's index, and each completion event leads through
 * OnComplete to ChangeState. Left alone, the fox goes from start1 to start2 to idle_1 and stays
 * there.
 */
#include "kit/tutorial/FoxTutorial.h"

#include "engine/Random.h"

void FoxTutorial::Start() { StartCoroutine(StartRoutine(), "FoxStart"); }

engine::Routine FoxTutorial::StartRoutine() {
  skeleton = GetComponent<engine::SkeletonAnimation>();
  if (engine::SkeletonAnimation* s = skeleton.get()) {
    // Exactly one completion listener, however often the fox starts.
    s->complete.Remove(this);
    completeListener = s->complete.Add(this, [this](engine::TrackEntry&) { OnComplete(); });
    anims.clear();
    if (const engine::SkeletonData* data = s->skeletonData())
      for (const auto& a : data->animations) anims.push_back(&a);
  }
  // Must be set before SetState, which would otherwise record start1 without playing it.
  IsInit = true;
  SetState(FoxState::start1);
  co_await engine::NextFrame();
}

void FoxTutorial::SetState(FoxState value) {
  state = value;
  if (value == FoxState::start1)
    if (engine::GameObject* p = picture.get()) p->SetActive(true);
  const size_t index = size_t(value);
  if (!IsInit || index >= anims.size()) return;
  SetAnim(anims[index], stateLoop[index]);
}

void FoxTutorial::SetAnim(const engine::SkeletonAnimationData* animation, bool loop) {
  engine::SkeletonAnimation* s = skeleton.get();
  if (!s || !animation) return;
  s->SetAnimation(0, animation, loop);
  s->Step(0);
}

void FoxTutorial::OnComplete() {
  if (state == FoxState::end2)
    if (engine::GameObject* p = picture.get()) p->SetActive(false);
  ChangeState();
}

void FoxTutorial::ChangeState() {
  const auto& next = nextStates[size_t(state)];
  // An empty successor list keeps the state, as for both idles and end2.
  if (next.empty()) return;
  SetState(next.size() == 1 ? next.front() : next[size_t(engine::Random::Range(0, int(next.size())))]);
}
