/*
 * Paints fences in answer to matches and explosions, and removes a row once its colours agree.
 * OnHitSolution picks the colour and Paint stores it at once, but the look changes only in Land,
 * when the effect arrives. React can therefore find a row complete while paint is still flying,
 * and it waits in UntilPainted before it hits the fences. ColoredHangRao is the gate between the
 * two halves: Hit refuses everything until React sets it.
 */
#include "content/fences/HangRao.h"

#include <algorithm>

#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/ui/WorldPoint.h"
#include "rule/effects/StrikeEffect.h"

namespace {
bool IsFence(const Slot* s) { return s && dynamic_cast<HangRao*>(s->GetCurrentContent()) != nullptr; }
}  // namespace

int HangRao::Hit(HitContextPtr context) {
  // Only the reaction releases a fence; until then hits repaint it at most (OnHitSolution).
  if (!ColoredHangRao) return 0;
  _layer = 0;
  return LayeredContent::Hit(std::move(context));
}

void HangRao::ChangeSpriteByDirection() {
  engine::GameObject* shown = moveDirection == Side::Right  ? right.get()
                              : moveDirection == Side::Left ? left.get()
                              : moveDirection == Side::Top  ? top.get()
                                                            : nullptr;
  if (!shown) return;
  for (engine::GameObject* look : {top.get(), left.get(), right.get()})
    if (look) look->SetActive(look == shown);
}

void HangRao::OnSetupByContentInfo(Slot* slot, SlotContent* /*info*/) {
  const bool l = slot && IsFence((*slot)[Side::Left]);
  const bool r = slot && IsFence((*slot)[Side::Right]);
  // A fence with a neighbour only on its left gets Right, one with a neighbour only on its right
  // gets Left, and both or neither gives Top.
  moveDirection = l == r ? Side::Top : l ? Side::Right : Side::Left;
  ChangeSpriteByDirection();
  ISlotContent::Repaint(this, ItemColor::Unknown);
  _layer = kColors;
  colorList.clear();
  if (SessionInfo* session = SessionInfo::current.get())
    for (const auto& [design, played] : session->colorMask) {
      // The layer was set to 4 above and caps the list: six colours in play give the first four,
      // three give all three.
      if (int(colorList.size()) == _layer) break;
      colorList.push_back(played);
    }
  ColoredHangRao = false;
}

ItemColor HangRao::NextColor(const std::vector<ItemColor>& list, ItemColor current) {
  if (list.empty()) return ItemColor::Unknown;
  auto it = std::find(list.begin(), list.end(), current);
  // The increment runs only when the colour was found, so the end iterator is not advanced. From
  // the last of three colours it reaches the end, and the first colour is returned.
  if (it == list.end() || ++it == list.end()) return list.front();
  return *it;
}

void HangRao::OnHitSolution(HitContext* context) {
  if (!context || destroying()) return;
  Slot* own = slot.get();
  if (!own) return;
  ItemColor paint = ItemColor::Unknown;
  if (context->reason == HitReason::Matching) {
    if (Slot* touching = AdjacentMatch::FirstStraightNeighbour(context, own)) paint = touching->color();
  } else if (context->reason == HitReason::BombExplosion) {
    const bool over = std::any_of(context->group.begin(), context->group.end(),
                                  [own](const engine::Ref<Slot>& s) { return s.get() == own; });
    if (!over) return;
    // The stored colour already includes a paint still in flight, so two quick explosions move a
    // painted fence two steps along the list.
    paint = _color == ItemColor::Unknown ? Utils::GetRandom(colorList) : NextColor(colorList, _color);
  }
  if (ItemColorUtils::IsPhysicalColor(paint)) Paint(paint);
}

void HangRao::Paint(ItemColor paint) {
  _color = paint;
  painting = true;
  // Each paint gets its own number. If paints 1 and 2 are both flying, the landing of 1 leaves
  // `painting` set and the landing of 2 clears it.
  const unsigned serial = ++paintSerial_;
  StrikeEffect* fx = nullptr;
  if (!PaintEffect.empty()) {
    try {
      fx = Content::Emit<StrikeEffect>(PaintEffect);
    } catch (const ContentError& e) {
      engine::Log::Warn("HangRao: paint effect \"{}\": {}", PaintEffect, e.what());
    }
  }
  if (!fx) return Land(serial);
  engine::GameObject* from = ObjectTag::GetFirst("BottomDeep");
  fx->transform()->SetPosition(from ? WorldPointOf(from->transform()) : transform()->position());
  fx->Repaint(paint);
  fx->SetTarget(transform());
  // The effect may arrive after the fence is gone, so the callback holds a Ref and checks it.
  engine::Ref<HangRao> self(this);
  fx->onReach = [self, serial] {
    if (HangRao* fence = self.get()) fence->Land(serial);
  };
  fx->Play();
}

void HangRao::Land(unsigned serial) {
  // Only the latest paint clears the flag; earlier ones show the latest colour too.
  ISlotContent::Repaint(this, _color);
  PlaySound("WeedCrush");
  if (serial == paintSerial_) painting = false;
}

engine::Routine HangRao::UntilPainted() {
  // The time runs from the start of this wait, not from the paint, and a new paint during the wait
  // does not extend it.
  const double start = engine::Time::time;
  while (painting) {
    if (engine::Time::time - start > paintTimeout) {
      engine::Log::Warn("HangRao at {}: the paint never landed in {} s, shown at once",
                        slot ? slot->position.ToString() : std::string("?"), paintTimeout);
      // Passing the current serial makes Land clear the flag. If the effect still arrives later,
      // it only repeats the repaint and the sound.
      Land(paintSerial_);
      break;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine HangRao::Destroying() {
  AddPoints(kDestroyReward);
  co_await engine::NextFrame();
}

void HangRao::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  if (place.first && place.colors < kColors)
    place.Warn(notes, "the level has " + std::to_string(place.colors) +
                          " colours: explosions cycle the fences through these only");
}

std::vector<std::vector<HangRao*>> HangRaoReaction::Rows() {
  std::vector<std::vector<HangRao*>> rows;
  ForEachOnBoard([&rows](HangRao* fence) {
    Slot* own = fence->slot.get();
    if (!own) return;
    for (auto& row : rows)
      for (HangRao* member : row) {
        Slot* at = member->slot.get();
        // Grouping relies on the fences of a row being visited from one end to the other: columns
        // 1, 2, 3 form one row, whereas 1, 3, 2 would leave 3 in a row of its own, because rows
        // are not merged afterwards.
        if (at && (at == (*own)[Side::Left] || at == (*own)[Side::Right])) {
          row.push_back(fence);
          return;
        }
      }
    rows.push_back({fence});
  });
  return rows;
}

engine::Routine HangRaoReaction::React() {
  for (std::vector<HangRao*>& row : Rows()) {
    const ItemColor first = row.front()->color();
    const bool complete = first != ItemColor::Unknown &&
                          std::all_of(row.begin(), row.end(), [first](HangRao* f) { return f->color() == first; });
    if (!complete) continue;
    // The waits below span frames in which a fence may disappear, so Refs are kept and checked
    // again. All the waiting comes before the first hit, so that the row goes together.
    std::vector<engine::Ref<HangRao>> fences(row.begin(), row.end());
    for (const auto& f : fences)
      if (HangRao* fence = f.get()) co_await fence->UntilPainted();
    for (const auto& f : fences)
      if (HangRao* fence = f.get()) {
        // Must be set before the slot is hit, because Hit returns 0 without it.
        fence->ColoredHangRao = true;
        if (Slot* s = fence->slot.get()) s->HitAndScore();
      }
  }
}
