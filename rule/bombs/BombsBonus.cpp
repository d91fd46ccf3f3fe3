/*
 * Turns the moves left in a session into bombs and then sets them off. Logic waits for the gravity
 * locks to clear, picks plain chips, burns one move per chip and sends a projectile to it; on
 * landing, PlaceBomb swaps the chip for a random bomb. CollapseAllPowerups then explodes the bombs
 * one after another. The targets list links launch and landing: Logic fills it, each landing
 * removes its slot, and the wait ends when it is empty.
 */
#include "rule/bombs/BombsBonus.h"

#include <algorithm>
#include <exception>

#include "board/contents/IBlock.h"
#include "board/contents/ISlotContent.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/ui/WorldPoint.h"
#include "kit/values/PlayRandom.h"
#include "kit/values/Wrap32.h"
#include "rule/bombs/IBomb.h"

using engine::Ref;

namespace {

bool AnyGravityLocker() {
  return std::any_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                     [](const Ref<ILiveContent>& r) { return r.IsPresent(); });
}

engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }

}  // namespace

void BombsBonus::PlaceBomb(IChip* reference, Slot* slot) {
  if (!slot) return;
  if (!reference) {
    engine::Log::Warn("BombsBonus: no bomb kind to place on {}", slot->position.ToString());
    return;
  }
  if (!FieldAssistant::HasMain()) {
    engine::Log::Warn("BombsBonus: no field to place a bomb on {}", slot->position.ToString());
    return;
  }
  // Unknown: the bomb takes the colour of the chip it replaces; that chip is hidden, not hit.
  if (!FieldAssistant::main()->Add(reference, slot, ItemColor::Unknown, false))
    engine::Log::Warn("BombsBonus: the bomb for {} was not made", slot->position.ToString());
}

engine::Routine BombsBonus::Logic() {
  while (AnyGravityLocker()) co_await engine::NextFrame();

  // The shared pointer held here keeps the session alive across the waits below, even if current
  // is replaced meanwhile.
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  if (!session) {
    engine::Log::Warn("BombsBonus: no session");
    co_return;
  }
  movesCounter = ObjectTag::GetFirst("MovesCounter");

  // The plain chips that become bombs, as many as there are moves left, in random order.
  const int n = std::min(session->GetMovesCount(), int(Slot::allActive.size()));
  std::vector<Ref<Slot>> candidates;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (!s || s->block.IsPresent()) continue;
    IChip* chip = s->chip();
    if (chip && dynamic_cast<IDefaultSlotContent*>(chip)) candidates.push_back(ref);
  }
  // Trims at random down to the moves left: with 10 candidates and 4 moves, 6 are removed. A
  // negative count is treated as 0, so the loop stops once the list is empty.
  while (int(candidates.size()) > std::max(n, 0))
    candidates.erase(candidates.begin() + PlayRandom::Range(0, int(candidates.size())));
  const std::vector<Ref<Slot>> order = Utils::Unsort(candidates);
  if (order.empty() && FindPowerups().empty()) {
    engine::Log::Info("BombsBonus: no plain chip and no bomb left; {} move(s) stay", session->GetMovesCount());
    // Without this flag IsComplete would keep returning false while moves remain, although there
    // is nothing left to spend them on.
    stalled = true;
  }
  *targets = order;

  std::vector<Ref<Fx_BombBonus>> flying;
  for (const Ref<Slot>& target : order) {
    session->BurnMove();
    AudioAssistant::Shot("PopUp/Tazlet_ClosePopup");
    const Ref<IChip> bomb = Utils::GetRandom(bombTypes);
    Fx_BombBonus* fx = nullptr;
    if (fx_BombBonus.IsPresent() && movesCounter.IsPresent() && target.IsPresent()) {
      // A projectile that cannot be made leaves fx null, and the bomb is then placed at once; the
      // move is already burned.
      try {
        fx = Content::Emit<Fx_BombBonus>(fx_BombBonus.get());
      } catch (const std::exception& e) {
        engine::Log::Warn("BombsBonus: projectile: {}", e.what());
      }
    }
    // Captures its own handle to the list and not this object, so a landing does not go through
    // it. The target is erased before placing, so the wait can end even if the slot is gone.
    auto land = [list = targets, target, bomb] {
      std::erase(*list, target);
      PlaceBomb(bomb.get(), target.get());
    };
    if (fx) {
      flying.emplace_back(fx);
      fx->Run(Flat(WorldPointOf(movesCounter->transform())), Flat(target->transform()->position()), land, true);
    } else {
      land();
    }
    co_await engine::Seconds(kWait);
  }

  // Until every projectile has landed; one that vanished on the way leaves its slot without a bomb.
  while (!targets->empty()) {
    if (std::none_of(flying.begin(), flying.end(), [](const Ref<Fx_BombBonus>& f) { return f.IsPresent(); })) {
      engine::Log::Warn("BombsBonus: {} projectile(s) lost on the way", targets->size());
      targets->clear();
      break;
    }
    co_await engine::NextFrame();
  }

  // The new bombs take hits from now on.
  if (LevelRule* rule = session->rule.get()) rule->matchDate = WrapAdd(rule->matchDate, 1);
  co_await engine::Seconds(0.1f);
  co_await CollapseAllPowerups();
}

std::vector<IBomb*> BombsBonus::FindPowerups() {
  std::vector<IBomb*> out;
  for (ISlotContent* c : ILiveContent::GetAll<ISlotContent>())
    if (c->isActiveContent())
      if (auto* bomb = dynamic_cast<IBomb*>(c)) out.push_back(bomb);
  return out;
}

engine::Routine BombsBonus::CollapseAllPowerups() {
  for (;;) {
    const std::vector<IBomb*> bombs = FindPowerups();
    if (bombs.empty()) co_return;
    std::vector<IBomb*> ready;
    // Bombs already being destroyed are not triggered again, yet they keep the loop going until
    // they are no longer active. One random bomb explodes per round, and the fresh search in the
    // next round leaves out those it took with it.
    for (IBomb* b : bombs)
      if (auto* content = dynamic_cast<ISlotContent*>(b); content && !content->destroying()) ready.push_back(b);
    if (!ready.empty()) Utils::GetRandom(ready)->Explode();
    co_await engine::Seconds(kWait);
  }
}

bool BombsBonus::IsComplete() {
  // With no bomb kinds there is nothing to place, so the bonus counts as complete even while moves
  // remain.
  if (bombTypes.empty() || stalled) return true;
  const SessionInfo* session = SessionInfo::current.get();
  if (session && !session->OutOfLimit()) return false;
  return FindPowerups().empty();
}
