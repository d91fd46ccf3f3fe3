/*
 * Shuffles the whole board after a tap or an Accept, waits until the chips have landed and only
 * then counts the booster as used. WaitForTap and WaitForFalling are static and poll every 0.1 s,
 * so other boosters can use them too.
 */
#include "rule/boosters/TornadoBooster.h"

#include <algorithm>

#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterClicks.h"

engine::Routine TornadoBooster::WaitForTap(engine::Ref<IMultipleUseBooster> booster,
                                           std::vector<engine::Ref<Slot>> candidates, engine::Ref<Slot>* slot,
                                           bool acceptFires) {
  for (auto& c : candidates)
    if (Slot* s = c.get()) s->Highlight();
  BoosterClicks::ChangeMode(true);
  // The handler stores each tapped slot, candidate or not; the loop below decides whether it
  // counts.
  const int clickId = BoosterClicks::onClick.Add(booster.get(), [slot](Slot* s) { *slot = s; });
  // Presence is tested first, so once the booster is gone neither its flags nor the slot pointer,
  // which may point into it, are read. A tap outside the candidates just keeps the loop waiting.
  while (booster.IsPresent() && !booster.get()->IsCanceled() && !(acceptFires && booster.get()->IsAccepted()) &&
         !(slot->IsPresent() && std::find(candidates.begin(), candidates.end(), *slot) != candidates.end()))
    co_await engine::Seconds(0.1);
  BoosterClicks::ChangeMode(false);
  BoosterClicks::onClick.Remove(clickId);
  for (auto& c : candidates)
    if (Slot* s = c.get()) s->Unlight();
}

// Returns at once when no chip is falling, so it must be called after the movement has begun.
engine::Routine TornadoBooster::WaitForFalling() {
  while (ILiveContent::Contains<IChip>([](IChip* c) { return c->falling; })) co_await engine::Seconds(0.1);
}

engine::Routine TornadoBooster::Logic() {
  std::vector<engine::Ref<Slot>> candidates;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && !engine::IsPresent(s->block.get()) && ItemColorUtils::IsPhysicalColor(s->color()))
      candidates.push_back(ref);
  // An Accept pressed before the booster started is not a fire.
  NoAccept();
  engine::Routine tap = WaitForTap(engine::Ref<IMultipleUseBooster>(this), candidates, &slot, true);
  co_await std::move(tap);
  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  // Cancelling leaves before the shuffle and before OnBoosterUsed.
  if (IsCanceled()) {
    if (assistant) assistant->boosterMode.reset();
    co_return;
  }
  if (assistant) assistant->boosterMode = PlayingMode::Gravity;
  co_await engine::Seconds(0.1);
  if (SessionInfo::current)
    if (LevelRule* rule = SessionInfo::current->rule.get()) rule->Shuffle(false);
  // Gives the shuffled chips time to start falling before the check.
  co_await engine::Seconds(0.1);
  engine::Routine fall = WaitForFalling();
  co_await std::move(fall);
  OnBoosterUsed();
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
}
