/*
 * Runs a mix as one coroutine started by Activate: both bombs are taken out of play and scored,
 * the subclass's Destroying routine is awaited, then the bombs and the mix are removed. Prepare
 * has to come first, because Process reads firstChip and secondChip from its start.
 */
#include "rule/bombs/IChipMix.h"

#include <algorithm>
#include <exception>

#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "rule/bombs/ColoredNodeBomb.h"

void IChipMix::Initialize() {
  ILiveContent::Initialize();
  animator = GetComponent<ContentAnimator>();
  sound = GetComponent<ContentSound>();
}

void IChipMix::OnKill() {
  // A kill can come before Process reaches its own release, so the gravity lock is dropped here
  // too; erasing an entry already gone does nothing.
  std::erase_if(ISlotContent::gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
  ILiveContent::OnKill();
}

void IChipMix::Activate() { StartCoroutine(Process(), "Process"); }

void IChipMix::AddScore(int points) {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(points);
}

namespace {
int RewardOf(IChip* chip) {
  auto* d = dynamic_cast<IDestroyable*>(chip);
  return d ? d->destroyReward() : 0;
}
}  // namespace

engine::Routine IChipMix::Process() {
  engine::Ref<IChipMix> self = this;
  if (IChip* first = firstChip.get()) {
    first->SetDestroying(true);
    // A ColoredNodeBomb in first place keeps its object active through the explosion; another kind
    // of bomb is switched off here.
    if (!dynamic_cast<ColoredNodeBomb*>(first)) first->gameObject()->SetActive(false);
  }
  if (IChip* second = secondChip.get()) {
    second->SetDestroying(true);
    second->gameObject()->SetActive(false);
  }
  // A missing chip, or one that is not IDestroyable, adds 0. Two GrayBombs add 500 + 500 = 1000
  // points.
  AddScore(RewardOf(firstChip.get()) + RewardOf(secondChip.get()));

  engine::Routine explosion = Destroying();
  ISlotContent::gravityLockers.emplace_back(this);

  if (mixEffect) {
    IEffect* effect = nullptr;
    // A failed emit costs only the picture: the explosion below still runs and the mix still ends.
    try {
      effect = Content::Emit<IEffect>(mixEffect.get());
    } catch (const std::exception& e) {
      engine::Log::Warn("{}: mix effect: {}", gameObject()->name, e.what());
    }
    if (effect) {
      effect->transform()->SetPosition(transform()->position());
      OnCreateDestroyingEffect(effect);
      effect->Play();
    }
  }

  co_await std::move(explosion);

  for (IChip* chip : {firstChip.get(), secondChip.get()})
    if (engine::IsPresent(chip)) chip->Hide();
  std::erase_if(ISlotContent::gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
  Kill();
}
