/*
 * Moves a chip from one slot straight into another while the playing mode is Gravity. Set-up turns
 * the design's coordinate into a live slot, and the content removes itself when that gives none.
 * From then on Update asks HoldsSettling whether a chip is ready, spaces its attempts by time and
 * hands the chip to TeleportChip, which checks again before it moves anything.
 */
#include "content/river/Teleport.h"

#include <algorithm>

#include "board/contents/IBlock.h"
#include "board/design/LevelDesign.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Time.h"
#include "kit/content/Project.h"

void Teleport::OnSetupByContentInfo(Slot* own, SlotContent* info) {
  if (info) {
    const int2 at = info->Item("target").Coordinate;
    if (Slot* s = Slot::HasSlot(at); s && s != own) {
      target_postion = at;
      target = s;
      if (engine::GameObject* marker = exit.get()) {
        marker->transform()->SetParent(s->transform(), false);
        marker->transform()->localPosition = engine::Vector3::zero();
      }
    }
  }
  // Reached with no target when there is no record, or when the coordinate names no slot or the
  // teleport's own.
  if (!target) {
    if (own) own->DetachContent(this);
    Kill();
  }
}

void Teleport::Serialize(pugi::xml_node xContent) {
  xContent.append_attribute("target") = target_postion.ToString().c_str();
}

bool Teleport::HoldsSettling() {
  Slot* own = slot.get();
  Slot* to = target.get();
  if (!own || !to || !slot.IsPresent() || !target.IsPresent()) return false;
  if (own->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IBlockFalling*>(m) != nullptr; })) return false;
  IChip* chip = own->chip();
  if (!chip || (chip->destroyable() && chip->destroying())) return false;
  return !to->chip() && !own->block.IsPresent() && !to->block.IsPresent();
}

void Teleport::Update() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session || !session->isPlaying) return;
  LevelRule* rule = session->rule.get();
  if (!rule || rule->GetMode() != PlayingMode::Gravity) return;
  if (!HoldsSettling()) return;
  Slot* own = slot.get();
  Slot* to = target.get();
  IChip* chip = own->chip();
  const float now = float(engine::Time::time);
  if (now < lastTime + delay) return;
  // Stamped before the distance test, so an attempt that finds the chip still moving also costs a
  // full delay: after one at 2.00 s the next comes at 2.15 s at the earliest.
  lastTime = now;
  const engine::Vector3 off = chip->transform()->position() - own->transform()->position();
  const float offset = Project::HasMain() ? Project::main()->slot_offset : 0.7f;
  // Compares squared lengths: with an offset of 0.7 the limit is 0.49 / 6, about 0.082, so the
  // chip must lie within about 0.29 of the slot's centre.
  if (off.x * off.x + off.y * off.y + off.z * off.z <= offset * offset / 6) TeleportChip(chip, to);
}

void Teleport::TeleportChip(IChip* chip, Slot* to) {
  if (!chip || !to || !chip->slot.IsPresent()) return;
  if (chip->destroyable() && chip->destroying()) return;
  if (to->chip()) return;
  if (IBlock* b = to->block.get(); b && to->block.IsPresent() && !b->CanItContainChip()) return;
  to->chip(chip);
  chip->transform()->localPosition = engine::Vector3::zero();
}

bool Teleport::IsTagVisible(const SlotSettings& slot) { return slot.HasContent("Teleport"); }

void Teleport::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  const int2 at = const_cast<SlotContent&>(place.record).Item("target").Coordinate;
  if (!place.design) return;
  const auto& slots = place.design->slots;
  const bool exists = std::any_of(slots.begin(), slots.end(), [&](const SlotSettings& s) { return s.position == at; });
  if (!exists || at == place.slot.position)
    place.Fault(notes, "\"target\" " + at.ToString() + " is no other slot of the board");
}
