#include "rule/bombs/GrayBomb.h"

#include <memory>

#include "board/contents/HitContext.h"
#include "board/contents/IBigObject.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Time.h"
#include "kit/Utils.h"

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

void GrayBomb::Initialize() {
  ISlotContent::Initialize();
  isDie = false;
  isStart = false;
  if (!animatorController) animatorController = GetComponent<AnimatorController>();
  if (AnimatorController* states = animatorController.get()) {
    states->onComplete = [this](const std::string& state) { OnComplete(state); };
    PlayState(State::start);
  } else {
    // Without states to wait for, the bomb is ready at once.
    isStart = true;
    isDie = true;
  }
}

void GrayBomb::PlayState(State state) {
  if (state == State::start) startedAt = engine::Time::time;
  if (AnimatorController* states = animatorController.get()) states->PlayAnim(BombStateName(int(state)));
}

void GrayBomb::OnComplete(const std::string& state) {
  if (state == "start") {
    isStart = true;
    PlayState(State::idle);
  } else if (state == "end") {
    isDie = true;
  }
}

engine::Routine GrayBomb::OnStartDestroying() {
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

void GrayBomb::Explode() {
  if (Slot* own = slot.get()) own->HitAndScore();
}

bool GrayBomb::IsCompatibleWith(const LevelRule* rule) { return IBomb::IsTapRule(rule); }

engine::Routine GrayBomb::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(reward);
  PlaySound("Destroying");
  PlayAnimation("Destroying");
  IBomb::Shake(0.3f);

  std::vector<Slot*> group;
  if (Slot* own = slot.get()) {
    const int2 p = own->position;
    for (Side side : Utils::allSides) {
      auto it = Slot::allActive.find(p + side);
      if (it != Slot::allActive.end() && it->second.IsPresent()) group.push_back(it->second.get());
    }
  }
  group = BigObjectHelper::ConvertListBigObject(group);
  auto context = std::make_shared<HitContext>(group, HitReason::BombExplosion);
  for (Slot* target : group)
    if (engine::IsPresent(target)) target->HitAndScore(context);
  co_await engine::NextFrame();
}

void GrayBomb::OnResetOrderSprite() {
  for (auto& s : sprites)
    if (engine::SpriteRenderer* r = s.get()) {
      r->sortingLayerName = "Chips";
      r->sortingOrder = 13;
    }
}
