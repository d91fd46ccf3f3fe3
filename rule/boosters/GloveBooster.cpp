/*
 * Gives one tapped coloured slot a single hit, then keeps the booster mode on gravity until
 * TornadoBooster's falling wait returns. The tap wait is shared with the firework booster.
 */
#include "rule/boosters/GloveBooster.h"

#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/TornadoBooster.h"

engine::Routine GloveBooster::Logic() {
  std::vector<engine::Ref<Slot>> candidates;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && ItemColorUtils::IsPhysicalColor(s->color())) candidates.push_back(ref);
  engine::Routine tap = TornadoBooster::WaitForTap(engine::Ref<IMultipleUseBooster>(this), candidates, &slot);
  co_await std::move(tap);
  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  // A cancel leaves before the hit and before OnBoosterUsed, so nothing is spent.
  if (IsCanceled()) {
    if (assistant) assistant->boosterMode.reset();
    slot = {};
    co_return;
  }
  if (Slot* s = slot.get()) s->HitAndScore();
  OnBoosterUsed();
  if (SessionInfo::current)
    if (LevelRule* rule = SessionInfo::current->rule.get()) rule->matchDate += 1;
  if (assistant) assistant->boosterMode = PlayingMode::Gravity;
  co_await engine::Seconds(0.1);
  co_await engine::Seconds(0.1);
  engine::Routine fall = TornadoBooster::WaitForFalling();
  co_await std::move(fall);
  slot = {};
  // HasMain is asked again because the assistant may have gone during the waits.
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
}
