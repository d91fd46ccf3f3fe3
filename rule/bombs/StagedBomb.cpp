#include "rule/bombs/StagedBomb.h"

#include "engine/Time.h"

namespace {
// The bomb states by name, as the animator states are called.
const char* BombStateName(int state) {
  switch (state) {
    case 0:
      return "start";
    case 1:
      return "idle";
    case 2:
      return "end";
    default:
      return "";
  }
}
}  // namespace

void StagedBomb::RestartStates() {
  isDie = false;
  isStart = false;
  if (animatorController) {
    PlayState(State::start);
  } else {
    isStart = true;
    isDie = true;
  }
}

void StagedBomb::PlayState(State state) {
  if (state == State::start) startedAt = engine::Time::time;
  if (AnimatorController* states = animatorController.get()) states->PlayAnim(BombStateName(int(state)));
}

void StagedBomb::OnComplete(const std::string& state) {
  if (state == "start") {
    isStart = true;
    PlayState(State::idle);
  } else if (state == "end") {
    isDie = true;
  }
}

engine::Routine StagedBomb::OnStartDestroying() {
  // The states report their ends through clip events; one that never comes (a misnamed event, a
  // missing state) ends the wait after the clip's length and a margin, so the level goes on.
  AnimatorController* states = animatorController.get();
  if (states && !isStart) {
    engine::Routine start = states->WaitForState(isStart, "start", startedAt, gameObject()->name);
    co_await std::move(start);
    isStart = true;
  }
  while (!isStart) co_await engine::NextFrame();
  if ((states = animatorController.get())) {
    isDie = false;
    PlayState(State::end);
    engine::Routine end = states->WaitForState(isDie, "end", engine::Time::time, gameObject()->name);
    co_await std::move(end);
    isDie = true;
  }
  while (!isDie) co_await engine::NextFrame();
}

void StagedBomb::ResetSpriteOrder(int order) {
  for (auto& s : sprites)
    if (engine::SpriteRenderer* r = s.get()) {
      r->sortingLayerName = "Chips";
      r->sortingOrder = order;
    }
}
