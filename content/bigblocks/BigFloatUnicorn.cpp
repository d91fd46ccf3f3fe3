/*
 * Runs two big blocks: one that swaps its look as its layers go, and one that answers hits by
 * throwing a new chip onto the board. The second hears of contents about to be destroyed, keeps
 * only matched chips in a bordering slot and hits its own root slot for them, so a direct hit and
 * a neighbouring match end in the same throw. A throw picks its target at the start, but the chip
 * is placed only when the carrying effect arrives.
 */
#include "content/bigblocks/BigFloatUnicorn.h"

#include <algorithm>

#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "content/obstacles/GocCay.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "rule/effects/StrikeEffect.h"

// ---- unicorn ----

void BigFloatUnicorn::OnChangeLayer(int layer) { ShowLayerLook(this, layerObjects, layer); }

void BigFloatUnicorn::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  LayeredContent::OnSetupByContentInfo(slot, info);
  // Comes second because it draws the look for the `_layer` that the base set-up leaves.
  OnChangeLayer(_layer);
}

engine::Routine BigFloatUnicorn::Destroying() {
  OnChangeLayer(0);
  co_await engine::NextFrame();
}

// ---- shell ----

void Shell::Initialize() {
  IBigBlock::Initialize();
  // The callback holds a bare `this`, so OnKill has to unsubscribe it before the block goes.
  Project::onSlotContentPrepareToDestroy.Add(this, [this](ISlotContent* content) { OnContentDestroyed(content); });
}

void Shell::OnKill() {
  Project::onSlotContentPrepareToDestroy.RemoveAll(this);
  IBigBlock::OnKill();
}

void Shell::OnSetup(Slot* /*slot*/) { hitterSlots = BigObjectHelper::HitterSlots(slots); }

void Shell::OnContentDestroyed(ISlotContent* content) {
  if (!content || !content->context || content->context->reason != HitReason::Matching) return;
  if (!dynamic_cast<IChip*>(content)) return;
  Slot* at = content->slot.get();
  if (!at ||
      std::none_of(hitterSlots.begin(), hitterSlots.end(), [at](const engine::Ref<Slot>& s) { return s.get() == at; }))
    return;
  // Runs once per matched chip: a match with two of its chips next to the block makes two throws.
  if (Slot* own = GetRootSlot()) own->HitAndScore();
}

int Shell::Hit(HitContextPtr context) {
  PlayAnimation("Hit");
  PlaySound("Hit");
  EditPearl();
  return IBigBlock::Hit(std::move(context));
}

void Shell::EditPearl() {
  std::vector<Slot*> candidates;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (!s) continue;
    ISlotContent* c = s->GetCurrentContent();
    if (engine::IsPresent(c) && dynamic_cast<IChip*>(c) && dynamic_cast<IDefaultSlotContent*>(c) && !c->destroying())
      candidates.push_back(s);
  }
  if (candidates.empty() || !reference || !FieldAssistant::HasMain()) return;
  // The target and chip are kept as refs because either may be gone by the time the effect lands;
  // `put` checks both again and then drops the throw.
  engine::Ref<Slot> target = Utils::GetRandom(candidates);
  engine::Ref<IChip> chip = reference;
  auto put = [target, chip] {
    if (target.IsPresent() && chip.IsPresent() && FieldAssistant::HasMain())
      FieldAssistant::main()->Add(chip.get(), target.get(), ItemColor::Unknown, false);
  };
  NodeEffect* fx = nullptr;
  if (!nodeEffect.empty() && emitter.IsPresent()) {
    try {
      fx = Content::Emit<NodeEffect>(nodeEffect);
    } catch (const ContentError& e) {
      engine::Log::Warn("Shell: projectile \"{}\": {}", nodeEffect, e.what());
    }
  }
  if (!fx) return put();
  if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get()) fx->transform()->SetParent(folder, false);
  Utils::Reset(fx->transform());
  fx->transform()->SetPosition(emitter->position());
  fx->SetTarget(target->transform());
  fx->onReach = put;
  fx->Play();
}
