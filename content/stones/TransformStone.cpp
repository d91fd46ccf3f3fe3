/*
 * Turns a stone through its looks as matches and explosions reach it, and destroys all stones
 * together once they agree. OnHitSolution advances `curTransform`, and UpdateTransform shows the
 * matching object. TransformStoneReaction compares every stone with the goal's look, flies the
 * links around the ring one after another, then sets `canDestroy` and hits each stone's slot.
 * Until that flag is set, Hit refuses everything.
 */
#include "content/stones/TransformStone.h"

#include <memory>

#include "board/goals/CollectionGoal.h"
#include "board/slots/Slot.h"
#include "content/watch/Watchdog.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "kit/ui/SetRandomSprite.h"
#include "kit/values/PlayRandom.h"
#include "rule/effects/StrikeEffect.h"

int TransformStone::Hit(HitContextPtr context) {
  if (!canDestroy) return 0;
  // The count set up as 4 drops straight to 0, so the base does not take the stone layer by layer.
  _layer = 0;
  return LayeredContent<IBlock>::Hit(std::move(context));
}

engine::Routine TransformStone::Destroying() {
  AddPoints(kDestroyReward);
  co_await engine::NextFrame();
}

void TransformStone::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  transformCount = kLooks;
  _layer = kLooks;
  // Starts on a random look from 0 to 3.
  curTransform = PlayRandom::Range(0, kLooks);
  UpdateTransform();
}

void TransformStone::OnHitSolution(HitContext* context) {
  if (!context || destroying()) return;
  Slot* own = slot.get();
  if (!own) return;
  if (context->reason == HitReason::Matching) {
    if (AdjacentMatch::FirstTouching(context, own)) ChangeNextTransform();
  } else if (context->reason == HitReason::BombExplosion) {
    // An explosion must have the stone's own slot in its group; being next to one is not enough.
    for (const auto& s : context->group)
      if (s.get() == own) {
        ChangeNextTransform();
        return;
      }
  }
}

void TransformStone::ChangeNextTransform() {
  // From look 3, (3 + 1) % 4 returns to 0. The test keeps a zero count out of the modulo.
  curTransform = transformCount > 0 ? (curTransform + 1) % transformCount : 0;
  UpdateTransform();
}

void TransformStone::UpdateTransform() {
  for (int i = 0; i < int(transforms.size()); ++i)
    if (engine::GameObject* look = transforms[size_t(i)].get())
      look->SetActive(i < transformCount && i == curTransform);
}

void TransformStone::ShowIcon(int look) {
  if (engine::Transform* icon = transform()->Find("Icon"))
    if (auto* sprites = icon->gameObject()->GetComponent<SetRandomSprite>()) sprites->Set(look);
}

engine::Routine TransformStoneReaction::React() {
  std::vector<engine::Ref<TransformStone>> stones;
  ForEachOnBoard([&](TransformStone* s) { stones.emplace_back(s); });
  const int wanted = TransformStoneCollectionGoal::targetTransform;
  // A single stone with another look ends the reaction before anything is shown.
  for (auto& s : stones)
    if (!s || s->curTransform != wanted) co_return;
  if (stones.empty()) co_return;

  for (auto& s : stones) s->ShowIcon(wanted);

  std::vector<engine::Ref<StrikeEffect>> links;
  for (size_t i = 0; i < stones.size(); ++i) {
    TransformStone* from = stones[i].get();
    // The modulo closes the ring: of three stones, the last (index 2) links to index 0. A lone
    // stone links to itself.
    TransformStone* to = stones[(i + 1) % stones.size()].get();
    if (!from || !to || from->mixingNodeEffect.empty()) continue;
    StrikeEffect* link = nullptr;
    try {
      link = Content::Emit<StrikeEffect>(from->mixingNodeEffect);
    } catch (const std::exception& e) {
      engine::Log::Warn("TransformStone: the link {} cannot be made: {}", from->mixingNodeEffect, e.what());
    }
    if (!link) continue;
    // Shared with the handler, which may still fire after the wait has given up and this pass of
    // the loop is over.
    auto arrived = std::make_shared<bool>(false);
    link->onReach = [arrived] { *arrived = true; };
    link->transform()->SetPosition(from->transform()->position());
    link->SetTarget(to->transform());
    link->Play();
    links.emplace_back(link);
    std::function<bool()> flying = [arrived] { return !*arrived; };
    // With kLinkTime at 1 s and the margin at 1 s, a link that never arrives holds the sequence
    // for about 2 s.
    engine::Routine waiting = Watchdog::While(
        flying, TransformStone::kLinkTime,
        "TransformStoneReaction: link " + std::to_string(i + 1) + " of " + std::to_string(stones.size()));
    co_await std::move(waiting);
  }
  // Links stay up until the ring is complete; those already inactive are not finished again.
  for (auto& l : links)
    if (StrikeEffect* link = l.get(); link && l.IsPresent() && link->gameObject()->activeInHierarchy())
      IEffect::Finish(link);

  for (auto& s : stones)
    if (TransformStone* stone = s.get()) {
      // Must come before the hit, which would otherwise return 0 and leave the stone standing.
      stone->canDestroy = true;
      if (Slot* at = stone->slot.get()) at->HitAndScore();
    }
}
