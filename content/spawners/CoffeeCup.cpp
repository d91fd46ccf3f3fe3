/*
 * Runs the cup's pour as a chain of two routines and keeps its layer looks in step with its
 * layers. OnHitSolution splits the neighbours into those the match took and those to lock, then
 * WaitOtherSlotsDestroyed lets other lockers finish and ChangeNearSlotToCacao throws the cocoa.
 * The locks sit on a list shared by all contents, so each path that ends a pour has to give back
 * the cup's entries. The layer is taken only at the end, by a hit on the cup's own slot.
 */
#include "content/spawners/CoffeeCup.h"

#include <algorithm>
#include <memory>

#include "board/contents/SimpleChip.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "content/ingredients/IngredientHolder.h"
#include "content/watch/Watchdog.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/content/Content.h"
#include "rule/effects/Fx_BombBonus.h"
#include "rule/effects/IEffect.h"

namespace {
bool InList(const std::vector<engine::Ref<Slot>>& list, const Slot* s) {
  return std::any_of(list.begin(), list.end(), [s](const engine::Ref<Slot>& r) { return r.get() == s; });
}

// A neighbour the cup pours into: a plain chip of the exact plain kind, no block, and no
// modifier but a generator or an ingredient holder.
bool Pourable(const Slot* s) {
  if (!s || s->block.IsPresent()) return false;
  const IChip* chip = s->chip();
  // An exact type test: a class derived from SimpleChip is refused, where a dynamic_cast would
  // accept it.
  if (!chip || typeid(*chip) != typeid(SimpleChip)) return false;
  return !s->CheckModifier(
      [](ISlotModifier* m) { return !dynamic_cast<SlotGenerator*>(m) && !dynamic_cast<IngredientHolder*>(m); });
}
}  // namespace

void CoffeeCup::OnKill() {
  // A cup killed in mid-pour would otherwise leave its entries on the shared list.
  ReleaseLocks();
  LayeredContent<IChip>::OnKill();
}

void CoffeeCup::ReleaseLocks() {
  auto& lockers = ISlotContent::gravityLockers;
  for (auto& lock : lockSlots) {
    auto it = std::find_if(lockers.begin(), lockers.end(),
                           [&](const engine::Ref<ILiveContent>& r) { return r.get() == lock.get(); });
    // Erases one entry per lock, not every match: if two cups lock the same neighbour it is listed
    // twice, and the first cup to finish must leave the other's entry in place.
    if (it != lockers.end()) lockers.erase(it);
  }
  lockSlots.clear();
}

void CoffeeCup::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  LayeredContent<IChip>::OnSetupByContentInfo(slot, info);
  const int count = int(layerObjects.size());
  // Removes the looks above the starting layer: with four looks and _layer 2, indices 3 and 2 go
  // while 0 and 1 stay. The vector keeps its size, so GetLayerCount still gives four.
  if (_layer <= count - 1)
    for (int i = count - 1; i >= std::max(_layer, 0); --i)
      if (engine::GameObject* look = layerObjects[size_t(i)].get()) engine::GameObject::Destroy(look);
}

void CoffeeCup::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  place.LayerIn(1, GetLayerCount(), notes);
}

void CoffeeCup::OnHitSolution(HitContext* context) {
  if (!context || context->reason != HitReason::Matching || destroying() || pouring_) return;
  Slot* own = slot.get();
  if (!own || !AdjacentMatch::FirstTouching(context, own)) return;
  pouring_ = true;
  // Together with pouring_ this turns away further matches until the pour ends.
  SetDestroying(true);
  ignoreSlots.clear();
  for (const auto& s : context->group)
    if (s && s->position.EightSideDistanceTo(own->position) <= 1) ignoreSlots.push_back(s);
  lockSlots.clear();
  for (const auto& [side, near] : own->nearSlot)
    if (near && !InList(ignoreSlots, near.get())) lockSlots.push_back(near);
  for (auto& lock : lockSlots) ISlotContent::gravityLockers.emplace_back(lock.get());
  StartCoroutine(WaitOtherSlotsDestroyed(), "WaitOtherSlotsDestroyed");
}

engine::Routine CoffeeCup::WaitOtherSlotsDestroyed() {
  float counter = 0;
  // The cup's own entries are already on the list, so only a longer list means other lockers: with
  // 5 own locks and 7 entries it waits for 2. The budget counts fixed steps per frame, about 25
  // frames at 0.02 s.
  while (ISlotContent::gravityLockers.size() > lockSlots.size() && counter < kWaitBudget) {
    co_await engine::NextFrame();
    std::erase_if(ISlotContent::gravityLockers, [](const engine::Ref<ILiveContent>& r) { return !r.IsPresent(); });
    counter += engine::Time::fixedDeltaTime;
  }
  engine::Log::Info("Coffee wait time expired");
  co_await ChangeNearSlotToCacao();
}

engine::Routine CoffeeCup::ChangeNearSlotToCacao() {
  co_await engine::Seconds(kPause);
  Slot* own = slot.get();
  std::vector<engine::Ref<Slot>> targets;
  // Targets are chosen only now, after the waits, so a neighbour whose chip has changed since the
  // match is judged by its present content.
  if (own)
    for (const auto& [side, near] : own->nearSlot)
      if (near && !InList(ignoreSlots, near.get()) && Pourable(near.get())) targets.push_back(near);

  IChip* cocoa = Content::GetTemplate<IChip>([](IChip* c) { return c->gameObject()->name == "Cacao"; });
  if (!cocoa && !targets.empty()) engine::Log::Error("CoffeeCup: there is no chip template named Cacao");
  // Shared with the landing callbacks, which may still run after this routine has stopped waiting.
  auto pending = std::make_shared<int>(0);
  float flight = 0;
  if (cocoa && own)
    for (auto& t : targets) {
      Fx_BombBonus* fx = nullptr;
      try {
        fx = Content::Emit<Fx_BombBonus>(fx_CaCao);
      } catch (const std::exception& e) {
        engine::Log::Warn("CoffeeCup: the projectile {} cannot be made: {}", fx_CaCao, e.what());
      }
      engine::Ref<Slot> target = t;
      engine::Ref<IChip> made(cocoa);
      auto land = [pending, target, made] {
        --*pending;
        if (target && made && FieldAssistant::HasMain())
          FieldAssistant::main()->Add(made.get(), target.get(), ItemColor::Unknown, false);
      };
      // Counted before any landing, since without a projectile land runs at once and takes the
      // count from 1 back to 0.
      ++*pending;
      if (!fx) {
        land();
        continue;
      }
      // The longest flight sets the expected time for the whole pour.
      flight = std::max(flight, fx->Duration);
      fx->transform()->SetRotation(0);
      const engine::Vector3 from = own->transform()->position();
      const engine::Vector3 to = t->transform()->position();
      fx->Run({from.x, from.y}, {to.x, to.y}, land, false);
    }
  std::function<bool()> flying = [pending] { return *pending > 0; };
  engine::Routine waiting = Watchdog::While(flying, flight, "CoffeeCup: the pour");
  co_await std::move(waiting);
  co_await engine::Seconds(kPause);

  ReleaseLocks();
  // Both flags are cleared before the hit below, so that it meets the cup in its ordinary state
  // rather than in mid-pour.
  pouring_ = false;
  SetDestroying(false);
  if (Slot* at = slot.get()) at->HitAndScore();
}

void CoffeeCup::OnChangeLayer(int layer) {
  PlaySound("LayerDown");
  PlayAnimation("LayerDown");
  // Drops each look from index `layer` up; those already destroyed at set-up or by an earlier
  // layer are skipped.
  for (int i = int(layerObjects.size()) - 1; i >= std::max(layer, 0); --i) {
    engine::GameObject* look = layerObjects[size_t(i)].get();
    if (!look || !layerObjects[size_t(i)].IsPresent()) continue;
    if (IEffect* effect = look->GetComponentInChildren<IEffect>(true)) {
      effect->gameObject()->SetActive(true);
      // Detached with its world position kept, because destroying the look would take a child
      // effect with it before it could play.
      effect->transform()->SetParent(nullptr, true);
      effect->Play();
    }
    engine::GameObject::Destroy(look);
  }
}

engine::Routine CoffeeCup::Destroying() {
  AddPoints(kDestroyReward);
  // Layer 0 clears all looks that remain.
  OnChangeLayer(0);
  co_await engine::NextFrame();
}
