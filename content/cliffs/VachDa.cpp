/*
 * Lets cliffs throw stones at plain chips of their row unless a match was made beside them. A
 * block notes such a match in `IsHit` as the match is announced; the reaction later reads the
 * flag, clears it and skips that cliff once. For the other cliffs it first gathers all the throws
 * and only then puts the stones on the board.
 */
#include "content/cliffs/VachDa.h"

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "board/contents/SimpleChip.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "content/obstacles/StoneChip.h"
#include "engine/Log.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"

void MatchNotingBlock::Initialize() {
  IBlock::Initialize();
  Project::onHitSolution.Add(this, [this](HitContext* context) { OnContentDestroyed(context); });
}

void MatchNotingBlock::OnKill() {
  // Pairs with the subscription in Initialize, whose callback uses a bare `this`.
  Project::onHitSolution.RemoveAll(this);
  IBlock::OnKill();
}

// Only matches count, so a bomb beside the block does not hold back its throw. One slot of the
// group at a distance of 1 or less is enough, and further matches change nothing until the flag is
// cleared.
void MatchNotingBlock::OnContentDestroyed(HitContext* context) {
  if (!context || context->reason != HitReason::Matching || destroying()) return;
  const Slot* own = slot.get();
  if (!own) return;
  for (const engine::Ref<Slot>& s : context->group)
    if (s.IsPresent() && s->position.FourSideDistanceTo(own->position) <= 1) {
      IsHit = true;
      return;
    }
}

// Searches the whole row of the slot, not just the slots beside it.
std::vector<Slot*> VachDaReaction::GetRowNeighbor(const Slot* slot) {
  std::vector<Slot*> out;
  if (!slot) return out;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (!s || position.y != slot->position.y || !s->isActiveSlot || s->block.IsPresent()) continue;
    if (!engine::IsPresent(s->chip())) continue;
    const std::type_info* type = s->GetCurrentType();
    // Compares the exact type, so chips of a class derived from SimpleChip are left out, as are
    // slots with a block.
    if (type && *type == typeid(SimpleChip)) out.push_back(s);
  }
  return out;
}

Slot* VachDaReaction::PickTarget(const Slot* cliff, const std::vector<Slot*>& candidates) {
  // Without a plain chip in the row there is no target, and React leaves this cliff out.
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1) return candidates.front();
  const int d0 = std::abs(candidates[0]->position.x - cliff->position.x);
  const int d1 = std::abs(candidates[1]->position.x - cliff->position.x);
  if (d0 == d1) return candidates[size_t(PlayRandom::Range(0, 100) % 2)];
  return candidates.front();
}

engine::Routine VachDaReaction::React() {
  std::vector<std::pair<Slot*, Slot*>> throws;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* s = ref.get();
    auto* cliff = s ? dynamic_cast<VachDa*>(s->GetCurrentContent()) : nullptr;
    if (!cliff) continue;
    if (cliff->IsHit) {
      // The flag spares the cliff one reaction only; without a new match it throws at the next.
      cliff->IsHit = false;
      continue;
    }
    if (Slot* target = PickTarget(s, GetRowNeighbor(s))) throws.emplace_back(s, target);
  }
  // With nothing to throw, there is neither a sound nor a call for gravity.
  if (throws.empty()) co_return;
  AudioAssistant::Shot("StoneThrow");
  // The stone chip itself, not a kind built on it (lava).
  StoneChip* stone = Content::GetTemplate<StoneChip>([](StoneChip* t) { return typeid(*t) == typeid(StoneChip); });
  if (!stone || !FieldAssistant::HasMain()) {
    if (!stone) engine::Log::Warn("VachDa: there is no stone chip template");
    co_return;
  }
  // The stones are added after the walk over `Slot::allActive`, so every target is chosen on the
  // board as it was before the first stone.
  for (const auto& [cliff, target] : throws)
    FieldAssistant::main()->Add(stone, target->position, ItemColor::Unknown, false);
  co_yield ReactionResult::Gravity;
}

// Changes nothing on the board: it waits one frame and yields no result.
engine::Routine TreeReaction::React() { co_await engine::NextFrame(); }
