/*
 * Handles what sets lava apart from a plain stone: its explosion when mixed, and its spread after
 * a move. Mixing hits the neighbouring slots, then picks further chips and sends each a shot that
 * places lava on arrival. Ending a destruction sets the static `crushed` flag; LavaChipReaction
 * clears it and skips one growth, or else turns one neighbouring chip to lava. Both paths place
 * lava through PlaceLava.
 */
#include "content/spreaders/LavaChip.h"

#include <algorithm>
#include <memory>

#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/view/IBoardOverlay.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"

namespace {
bool IsLava(const Slot* slot) { return slot && dynamic_cast<LavaChip*>(slot->GetCurrentContent()); }

void PlaceLava(Slot* slot) {
  if (slot && FieldAssistant::HasMain()) FieldAssistant::main()->Add<LavaChip>(slot, ItemColor::Unknown, false);
}
}  // namespace

void LavaChip::OnEndDestroying() {
  StoneChip::OnEndDestroying();
  crushed = true;
}

engine::Routine LavaChip::Mixing(IChip* secondChip) {
  Slot* own = slot.get();
  if (!own) co_return;
  const engine::Vector3 from = transform()->position();
  const int2 at = own->position;
  // Without a second chip this stays null and excludes no slot below.
  const Slot* partner = secondChip ? secondChip->slot.get() : nullptr;

  if (!destroyingEffect.empty()) {
    try {
      if (IEffect* effect = Content::Emit<IEffect>(destroyingEffect)) {
        effect->transform()->SetPosition(from);
        effect->Play();
      }
    } catch (const std::exception& e) {
      // A missing effect is only logged; the hits and the conversion go on without it.
      engine::Log::Warn("LavaChip: mix effect: {}", e.what());
    }
  }

  auto blast = std::make_shared<HitContext>(HitReason::BombExplosion);
  int points = 0;
  std::vector<Slot*> around;
  // The neighbours are gathered first, so no hit runs while `allActive` is being walked.
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && position.EightSideDistanceTo(at) == 1) around.push_back(s);
  for (Slot* s : around) points += s->Hit(blast);
  IBoardOverlay::Get().ShowScore(points, from, ItemColor::Uncolored, 2.f);

  // The upper end is exclusive, hence the + 1: Range(3, 9) gives 3 to 8.
  const int wanted = PlayRandom::Range(kMinConverted, kMaxConverted + 1);
  std::vector<engine::Ref<Slot>> chosen;
  // Candidates are collected afresh for every pick. With 5 wanted but only 2 fitting chips on the
  // board, the third round finds none and the loop ends with 2.
  while (int(chosen.size()) < wanted) {
    std::vector<Slot*> candidates;
    for (const auto& [position, ref] : Slot::allActive) {
      Slot* s = ref.get();
      if (!s || s->block.IsPresent() || s == own || s == partner) continue;
      auto* chip = dynamic_cast<IChip*>(s->GetCurrentContent());
      if (!chip || !chip->destroyable() || chip->destroying() || dynamic_cast<LavaChip*>(chip)) continue;
      if (std::find(chosen.begin(), chosen.end(), engine::Ref<Slot>(s)) != chosen.end()) continue;
      candidates.push_back(s);
    }
    if (candidates.empty()) break;
    chosen.emplace_back(Utils::GetRandom(candidates));
  }

  for (const engine::Ref<Slot>& target : chosen) {
    StrikeEffect* shot = nullptr;
    if (rocketEffect.IsPresent()) {
      try {
        shot = Content::Emit<StrikeEffect>(rocketEffect.get());
      } catch (const std::exception& e) {
        engine::Log::Warn("LavaChip: shot: {}", e.what());
      }
    }
    // With no shot to carry it, the lava is placed at once, so a missing effect does not lower the
    // number converted.
    if (!shot) {
      PlaceLava(target.get());
      continue;
    }
    shot->transform()->SetPosition(from);
    shot->SetTarget(target->transform()->position());
    // The shot holds a Ref, not a raw pointer: if the slot is gone on arrival, PlaceLava gets null
    // and does nothing.
    shot->onReach = [target] { PlaceLava(target.get()); };
    shot->Play();
  }
}

engine::Routine LavaChipReaction::React() {
  if (LavaChip::crushed) {
    LavaChip::crushed = false;
    co_return;
  }
  std::vector<Slot*> lavas;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); IsLava(s)) lavas.push_back(s);
  if (lavas.empty()) co_return;
  std::vector<Slot*> candidates;
  for (Slot* lava : lavas)
    for (Side side : Utils::straightSides) {
      Slot* near = (*lava)[side];
      if (!near || !near->isActiveSlot || near->block.IsPresent() || IsLava(near)) continue;
      IChip* chip = near->chip();
      // Chips that are indestructible or already being destroyed are passed over, as in the mix.
      if (!engine::IsPresent(chip) || !chip->destroyable() || chip->destroying()) continue;
      if (std::find(candidates.begin(), candidates.end(), near) == candidates.end()) candidates.push_back(near);
    }
  if (candidates.empty()) co_return;
  PlaceLava(Utils::GetRandom(candidates));
  co_yield ReactionResult::Gravity;
}
