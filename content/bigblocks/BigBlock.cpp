/*
 * Implements three obstacles that cover several slots and lose their pieces as they are hit: a
 * fridge of ice creams, a tank of fish and a box of boards. Setup colours or trims the pieces and,
 * for the first two, lowers the layer count to what the pieces can pay for. A hit is then filtered
 * by its reason and by the slots it touched, and an accepted match is passed to the root slot's
 * HitAndScore. CheckDesign applies the same piece counts to the template, so a block that could
 * not be finished is reported from the design.
 */
#include "content/bigblocks/BigBlock.h"

#include <algorithm>

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"

namespace {

// The played colours of the running level, in the order of its colour mask.
std::vector<ItemColor> LevelColors() {
  // Stays empty when no session is running; callers test for that before picking a colour.
  std::vector<ItemColor> colors;
  if (SessionInfo* session = SessionInfo::current.get())
    for (const auto& [design, played] : session->colorMask) colors.push_back(played);
  return colors;
}

// A null `s` would match a reference whose slot is gone, so callers rule out null first.
bool Holds(const std::vector<engine::Ref<Slot>>& slots, const Slot* s) {
  return std::any_of(slots.begin(), slots.end(), [s](const engine::Ref<Slot>& r) { return r.get() == s; });
}

// The number of items of a big block template, or -1 when it is no template of that kind.
template <class Block>
int ItemsOf(const std::string& name) {
  // Returning -1 keeps "no such template" apart from a template with 0 items; ItemsFault reports
  // the second but not the first.
  Block* templ = Content::GetTemplate<Block>(name);
  return templ ? int(templ->items.size()) : -1;
}

}  // namespace

// ---- shared ----

engine::Routine BigBlockContent::Destroying() {
  AddPoints(kDestroyReward);
  co_await engine::NextFrame();
}

// Takes the colour of the first slot in the group that both holds a common chip and is one of
// `hitterSlots`. Unknown means the match does not concern this block.
ItemColor BigBlockContent::MatchColor(const HitContext* context) const {
  if (!context) return ItemColor::Unknown;
  for (const engine::Ref<Slot>& ref : context->group) {
    Slot* s = ref.get();
    if (!s || !dynamic_cast<ICommonChip*>(s->GetCurrentContent()) || !Holds(hitterSlots, s)) continue;
    return s->color();
  }
  return ItemColor::Unknown;
}

// Tests `slots`, not the `hitterSlots` that MatchColor uses.
bool BigBlockContent::CoversAny(const HitContext* context) const {
  if (!context) return false;
  return std::any_of(context->group.begin(), context->group.end(),
                     [this](const engine::Ref<Slot>& s) { return s.get() && Holds(slots, s.get()); });
}

void BigBlockContent::Release(IBigBlockItem* item) {
  // The item's routine is started on the block, not on the item.
  if (engine::IsPresent(item)) StartCoroutine(item->Destroying());
}

void BigBlockContent::Shake() {
  PlayAnimation("Hit");
  PlaySound("Hit");
}

std::string BigBlockContent::ItemsFault(int items, int needed, const std::string& what) {
  // An empty string means no fault. With 5 needed, 4 items give a message, while 5 or -1 give
  // none.
  if (items < 0 || items >= needed) return "";
  return "the template holds " + std::to_string(items) + " " + what + " for " + std::to_string(needed) +
         ": it could never be destroyed";
}

template <class Item>
ItemColor ColorItemBlock<Item>::RandomRemainingColor() const {
  // Each remaining item adds its colour, so duplicates weigh in: two red and one blue give a list
  // of three with red twice. The pick thus matches an item still there.
  std::vector<ItemColor> colors;
  for (const auto& item : items)
    if (const Item* i = item.get()) colors.push_back(i->color);
  return colors.empty() ? ItemColor::Unknown : Utils::GetRandom(colors);
}

// ---- fridge ----

void BigBlockNColor::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  layer = kLayers;
  // With fewer colours than ice creams the colours start again from the first.
  const std::vector<ItemColor> colors = LevelColors();
  // With 5 ice creams and 3 colours the indexes run 0, 1, 2, 0, 1. The emptiness test in the
  // condition also prevents a modulo by zero.
  for (size_t i = 0; i < items.size() && !colors.empty(); ++i)
    if (BigBlockIceCreamItem* item = items[i].get()) item->SetColor(colors[i % colors.size()]);
  // The extra one is the hit that opens the door, which costs a layer but no ice cream. With 4 ice
  // creams and 6 layers, 5 hits are possible, so the count drops to 5.
  if (int(items.size()) + 1 < layer) {
    engine::Log::Error("BigBlockNColor \"{}\": {} ice creams for {} layers, counted as {}", gameObject()->name,
                       items.size(), layer, items.size() + 1);
    layer = int(items.size()) + 1;
  }
  IsOpen = false;
  if (engine::GameObject* o = open.get()) o->SetActive(false);
  if (engine::GameObject* c = close.get()) c->SetActive(true);
}

void BigBlockNColor::OnHitSolution(HitContext* context) {
  if (!context || destroying()) return;
  ItemColor hit = ItemColor::Unknown;
  if (context->reason == HitReason::Matching) {
    hit = MatchColor(context);
    if (hit == ItemColor::Unknown) return;
  } else if (context->reason == HitReason::BombExplosion) {
    if (!CoversAny(context)) return;
    // An explosion brings no colour of its own, so it borrows one from the remaining ice creams.
    hit = RandomRemainingColor();
  } else {
    return;
  }
  // The first accepted hit just opens the door, whatever its colour: it takes a layer directly,
  // removes no ice cream and stops here.
  if (!IsOpen) {
    IsOpen = true;
    if (engine::GameObject* c = close.get()) c->SetActive(false);
    if (engine::GameObject* o = open.get()) o->SetActive(true);
    Shake();
    --layer;
    return;
  }
  // A colour that takes nothing out ends the hit, so no score follows.
  if (!TakeOut(hit)) return;
  if (context->reason == HitReason::Matching)
    if (Slot* own = GetRootSlot()) own->HitAndScore();
}

void BigBlockNColor::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  const int held = ItemsOf<BigBlockNColor>(place.record.name);
  // One fewer than the layers is enough, because opening the door uses up the first.
  if (std::string fault = ItemsFault(held, kLayers - 1, "ice creams"); !fault.empty()) place.Fault(notes, fault);
  else if (place.first && held > place.colors)
    place.Warn(notes, "the level has " + std::to_string(place.colors) + " colours for " + std::to_string(held) +
                          " ice creams: their colours start again from the first");
}

// ---- fish tank ----

void BigBlockBeCa::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  layer = kLayers;
  const std::vector<ItemColor> colors = LevelColors();
  if (!colors.empty())
    for (auto& ref : items)
      if (BigBlockFishItem* fish = ref.get()) fish->SetColor(Utils::GetRandom(colors));
  // The tank has no opening step, so each layer needs its own fish: 3 fish for 5 layers are
  // counted as 3.
  if (int(items.size()) < layer) {
    engine::Log::Error("BigBlockBeCa \"{}\": {} fish for {} layers, counted as {}", gameObject()->name, items.size(),
                       layer, items.size());
    layer = int(items.size());
  }
}

void BigBlockBeCa::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  const ItemColor hit = MatchColor(context);
  // The colour test comes first, so TakeOut is not asked for Unknown; a failed TakeOut leaves the
  // layers alone.
  if (hit == ItemColor::Unknown || !TakeOut(hit)) return;
  if (Slot* own = GetRootSlot()) own->HitAndScore();
}

void BigBlockBeCa::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  const std::string fault = ItemsFault(ItemsOf<BigBlockBeCa>(place.record.name), kLayers, "fish");
  if (!fault.empty()) place.Fault(notes, fault);
}

// ---- wooden box ----

void BigBlockNHits::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  _layer = kLayers;
  // Runs from the end so that erasing does not shift entries still to be visited. If there were 7
  // boards for 5 layers, indexes 6 and 5 would leave the list and 4 to 0 would be switched on.
  for (int i = int(items.size()) - 1; i >= 0; --i) {
    if (i < kLayers) {
      if (IBigBlockItem* board = items[size_t(i)].get()) board->gameObject()->SetActive(true);
    } else {
      items.erase(items.begin() + i);
    }
  }
}

void BigBlockNHits::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  Slot* own = GetRootSlot();
  if (!own) return;
  for (const engine::Ref<Slot>& ref : context->group) {
    Slot* s = ref.get();
    // Colour plays no part here, and there is no break: two qualifying slots in one group hit the
    // box twice.
    if (s && dynamic_cast<ICommonChip*>(s->GetCurrentContent()) && Holds(hitterSlots, s)) own->HitAndScore();
  }
}

void BigBlockNHits::OnChangeLayer(int /*layer*/) {
  Shake();
  if (!items.empty()) {
    // The board is fetched before pop_back drops the list's reference to it, then released. Boards
    // go from the end of the list.
    IBigBlockItem* board = items.back().get();
    items.pop_back();
    Release(board);
  }
  AddPoints(kDestroyReward);
}

engine::Routine BigBlockNHits::Destroying() {
  // Reuses the layer change to shake, release a board and award the points, so adding AddPoints
  // here as in the shared Destroying would pay twice.
  OnChangeLayer(0);
  co_await engine::NextFrame();
}

void BigBlockNHits::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  const std::string fault = ItemsFault(ItemsOf<BigBlockNHits>(place.record.name), kLayers, "boards");
  if (!fault.empty()) place.Fault(notes, fault);
}
