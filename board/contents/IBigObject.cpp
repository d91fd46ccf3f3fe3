/*
 * Places objects that cover several cells and answers questions about those cells. Setup works on
 * the object's own slot list: it detaches the object from the old cells, then attaches it at the
 * shape's offsets and refills the list. HitterSlots reads that list, so it has to run after Setup.
 */
#include "board/contents/IBigObject.h"

#include <algorithm>

#include "board/contents/ISlotContent.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"

std::vector<int2> BigObjectHelper::DefaultShape() { return {int2(0, 0), int2(1, 0), int2(0, 1), int2(1, 1)}; }

void BigObjectHelper::Setup(Slot* slot, std::vector<engine::Ref<Slot>>& slots, ISlotContent* obj) {
  auto* big = dynamic_cast<IBigObject*>(obj);
  if (!big) return;
  // This needs the old list, so it comes before the clear; otherwise the old cells would keep the
  // object attached.
  for (auto& cell : slots)
    if (Slot* s = cell.get()) s->DetachContent(obj);
  slots.clear();
  if (!slot) {
    engine::Log::Error("{}", kNoSlot);
    return;
  }
  bool centered = false;
  // With the default shape and a slot at (3, 4) this visits (3, 4), (4, 4), (3, 5) and (4, 5). A
  // missing cell ends the walk, and the cells attached before it stay in the list.
  for (const int2& offset : big->Shape()) {
    Slot* cell = Slot::HasSlot(slot->position + offset);
    if (offset == int2::zero) {
      big->SetRootSlot(cell);
      centered = true;
    }
    if (!cell) {
      engine::Log::Error("{}", kNoSlot);
      return;
    }
    if (std::any_of(slots.begin(), slots.end(), [cell](const engine::Ref<Slot>& r) { return r.get() == cell; }))
      continue;
    cell->AttachContent(obj);
    slots.emplace_back(cell);
  }
  if (!centered) engine::Log::Error("{}", kNotCentered);
}

std::vector<Slot*> BigObjectHelper::ConvertListBigObject(const std::vector<Slot*>& slots) {
  std::vector<Slot*> result;
  std::vector<IBigObject*> objects;
  for (Slot* s : slots) {
    // A null entry has no content to ask and passes into the result unchanged.
    auto* big = s ? dynamic_cast<IBigObject*>(s->GetCurrentContent()) : nullptr;
    if (!big) {
      result.push_back(s);
      continue;
    }
    if (std::find(objects.begin(), objects.end(), big) == objects.end()) objects.push_back(big);
  }
  for (IBigObject* big : objects)
    if (Slot* root = big->GetRootSlot()) result.push_back(root);
  return result;
}

std::vector<engine::Ref<Slot>> BigObjectHelper::HitterSlots(const std::vector<engine::Ref<Slot>>& slots) {
  auto has = [](const std::vector<engine::Ref<Slot>>& list, const Slot* s) {
    return std::any_of(list.begin(), list.end(), [s](const engine::Ref<Slot>& r) { return r.get() == s; });
  };
  std::vector<engine::Ref<Slot>> result;
  for (auto& cell : slots) {
    Slot* s = cell.get();
    if (!s) continue;
    for (auto& [side, near] : s->nearSlot) {
      Slot* n = near.get();
      // A 2 x 2 object has at most eight such neighbours, two for each covered cell.
      if (!n || !Utils::IsStraight(side) || has(result, n) || has(slots, n)) continue;
      result.emplace_back(n);
    }
  }
  return result;
}

void BigObjectHelper::SetupChip(ISlotContent* chip, Slot* target, bool setupPos,
                                std::vector<engine::Ref<Slot>>& slots) {
  if (!chip) return;
  if (!target) {
    engine::Log::Warn("{}: big chip set up without a slot", chip->gameObject()->name);
    return;
  }
  chip->transform()->SetParent(target->transform(), true);
  chip->SetSlot(target);
  target->AttachContent(chip);
  if (setupPos) {
    chip->transform()->localPosition = engine::Vector3::zero();
    chip->transform()->localScale = engine::Vector3::one();
  }
  Setup(target, slots, chip);
}
