/*
 * Turns hits on a rat into a stun and a change of look, and moves the free rats once per move
 * reaction. OnChangeLayer starts the stun; React then asks CountDownStun once per rat, which both
 * advances the stun and says whether the rat may run. React plans all the runs before it carries
 * out the first one, so the choices are made on the same board.
 */
#include "content/creatures/Rat.h"

#include <algorithm>
#include <utility>

#include "board/slots/Slot.h"
#include "content/obstacles/GocCay.h"
#include "kit/Utils.h"
#include "kit/audio/AudioAssistant.h"

void Rat::Initialize() {
  IChip::Initialize();
  AudioAssistant::Shot("TazletVrome_Mouse_appears");
  Project::onHitSolution.Add(this, [this](HitContext* context) { OnHitSolution(context); });
}

void Rat::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  _layer = kLayers;
  ShowLook(_layer);
}

void Rat::OnChangeLayer(int layer) {
  if (layer != GetLayerCount() - 1) {
    isChoang = true;
    // A further hit during a stun starts the count again from the full 2.
    currentChoangTime = ChoangTime;
  }
  ShowLook(layer);
}

void Rat::ShowLook(int index) { ShowLayerLook(this, layerObjects, index, "TazletVrome_Mouse_Hit"); }

engine::Routine Rat::Destroying() {
  AddPoints(kDestroyReward);
  OnChangeLayer(0);
  co_return;
}

bool Rat::CountDownStun() {
  if (!isChoang) return true;
  // After a hit the count is 2: the first reaction makes it 1, the second makes it 0 and restores
  // the look, and the third finds 0, clears the flag and lets the rat run.
  if (currentChoangTime == ChoangTime) {
    --currentChoangTime;
    return false;
  }
  if (currentChoangTime == ChoangTime - 1) {
    --currentChoangTime;
    // The unhurt look comes back while the layers stay as they are.
    ShowLook(GetLayerCount() - 1);
    return false;
  }
  isChoang = false;
  return true;
}

engine::Routine RatReaction::React() {
  std::vector<Slot*> rats;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && dynamic_cast<Rat*>(s->GetCurrentContent())) rats.push_back(s);
  if (rats.empty()) co_return;

  // Planned runs in the order they were planned.
  std::vector<std::pair<Slot*, Slot*>> runs;
  for (Slot* from : rats) {
    auto* rat = static_cast<Rat*>(from->GetCurrentContent());
    // Asked before looking for room, so the stun also runs down for a rat that has nowhere to go.
    if (!rat->CountDownStun()) continue;
    std::vector<Slot*> candidates;
    for (Side side : {Side::Left, Side::Right}) {
      Slot* to = (*from)[side];
      if (!to || !to->isActiveSlot || to->block.IsPresent()) continue;
      IChip* chip = to->chip();
      if (!engine::IsPresent(chip) || chip->destroying() || !dynamic_cast<ICommonChip*>(chip)) continue;
      if (std::find(rats.begin(), rats.end(), to) != rats.end()) continue;
      candidates.push_back(to);
    }
    if (!candidates.empty()) runs.emplace_back(from, Utils::GetRandom(candidates));
  }
  if (runs.empty()) co_return;

  // Two rats can plan the same cell: with one on each side of a chip, the first takes it and the
  // second stays put.
  for (auto [from, to] : runs) {
    // Another rat has just run there.
    if (dynamic_cast<Rat*>(to->chip())) continue;
    auto* rat = dynamic_cast<Rat*>(from->chip());
    if (!engine::IsPresent(rat)) continue;
    AudioAssistant::Shot("TazletVrome_Mouse_Move");
    if (IChip* eaten = to->chip(); engine::IsPresent(eaten)) eaten->Hide();
    rat->ParentRemove();
    to->chip(rat);
  }
  co_yield ReactionResult::Gravity;
}
