/*
 * Closes a chest with coloured locks and opens them one at a time. Set-up colours the locks and
 * makes `layer` equal to their number; each fitting match or bomb then removes one lock and lowers
 * `layer` with it. While `layer` is above zero Hit refuses everything, so the chest can break only
 * after its last lock is gone.
 */
#include "content/chest/HomKhoBau.h"

#include <algorithm>

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"

// ---- locks ----

void HomKhoBauUnlockItem::ShowEffect() {
  if (engine::ParticleSystem* p = particle.get()) {
    p->gameObject()->SetActive(true);
    p->Play();
  }
}

// An empty result tells SetColor to leave the particle's start colour as it is.
std::optional<engine::Color> HomKhoBauUnlockItem::ParticleColor(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return engine::Color{1, 0, 0, 1};
    case ItemColor::Green:
      return engine::Color{0, 1, 0, 1};
    case ItemColor::Blue:
      return engine::Color{0, 0, 1, 1};
    case ItemColor::Yellow:
      return engine::Color{1, 0.92f, 0.016f, 1};
    case ItemColor::Purple:
      return engine::Color{1, 12 / 255.f, 247 / 255.f, 1};
    case ItemColor::Orange:
      return engine::Color{254 / 255.f, 152 / 255.f, 7 / 255.f, 1};
    default:
      return std::nullopt;
  }
}

void HomKhoBauUnlockItem::SetColor(ItemColor value) {
  IBigBlockColorItem::SetColor(value);
  if (engine::ParticleSystem* p = particle.get())
    if (auto start = ParticleColor(value)) p->startColor = *start;
}

// ---- chest ----

void HomKhoBau::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  // With fewer level colours than locks the colours start again from the first.
  std::vector<ItemColor> colors;
  if (SessionInfo* session = SessionInfo::current.get())
    for (const auto& [design, played] : session->colorMask) colors.push_back(played);
  // The index wraps round: with four locks and the colours red, green and blue, the fourth lock is
  // red again.
  for (size_t i = 0; i < items.size() && !colors.empty(); ++i)
    if (HomKhoBauUnlockItem* lock = items[i].get()) lock->SetColor(colors[i % colors.size()]);
  if (int(items.size()) != layer) {
    engine::Log::Error("HomKhoBau \"{}\": {} locks for {}, counted as {}", gameObject()->name, items.size(), layer,
                       items.size());
    // Hit waits for `layer` to reach zero, and only opening a lock lowers it. Three locks counted
    // as four would leave it at 1 and the chest could not break.
    layer = int(items.size());
  }
}

void HomKhoBau::OnHitSolution(HitContext* context) {
  if (!context || destroying()) return;
  Slot* own = slot.get();
  if (!own) return;
  ItemColor hit = ItemColor::Unknown;
  if (context->reason == HitReason::Matching) {
    // Only the first touching slot gives the colour, so one match opens one lock at most, however
    // many of its chips touch the chest.
    Slot* touching = AdjacentMatch::FirstStraightNeighbour(context, own);
    if (!touching) return;
    hit = touching->color();
  } else if (context->reason == HitReason::BombExplosion) {
    if (std::none_of(context->group.begin(), context->group.end(),
                     [own](const engine::Ref<Slot>& s) { return s.get() == own; }))
      return;
    std::vector<ItemColor> remaining;
    // Each closed lock adds its colour, so a colour held by more locks is likelier: with red, red
    // and blue left, red comes up two times in three.
    for (const auto& lock : items)
      if (const HomKhoBauUnlockItem* l = lock.get()) remaining.push_back(l->color);
    if (remaining.empty()) return;
    hit = Utils::GetRandom(remaining);
  } else {
    return;
  }
  auto it = std::find_if(items.begin(), items.end(),
                         [hit](const engine::Ref<HomKhoBauUnlockItem>& l) { return l.get() && l->color == hit; });
  if (it == items.end()) return;
  HomKhoBauUnlockItem* opened = it->get();
  // Taken out of `items` here and out of `layer` below; the two counts must stay equal.
  items.erase(it);
  opened->ShowEffect();
  // Unknown has no particle colour, so the effect just started keeps the colour of the lock.
  opened->SetColor(ItemColor::Unknown);
  PlayAnimation("Hit");
  PlaySound("Hit");
  --layer;
  // A match lies beside the chest, not on it, so the chest has to hit its own slot. With locks
  // left, Hit returns 0; after the last one, this is the hit that breaks it. A bomb gets here only
  // with the chest's slot in its group and needs no extra hit.
  if (context->reason == HitReason::Matching) own->HitAndScore();
}

int HomKhoBau::Hit(HitContextPtr context) {
  if (layer > 0) return 0;
  return BoardContent::Hit(std::move(context));
}

engine::Routine HomKhoBau::Destroying() {
  // The points are added here because `destroyReward` gives 0.
  AddPoints(kDestroyReward);
  co_await engine::NextFrame();
}

void HomKhoBau::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  const HomKhoBau* templ = Content::GetTemplate<HomKhoBau>(place.record.name);
  // Without a template the expected number is assumed, so no fault about locks is noted for it.
  const int locks = templ ? int(templ->items.size()) : kLocks;
  if (locks != kLocks) {
    place.Fault(notes, "the template holds " + std::to_string(locks) + " locks for " + std::to_string(kLocks) +
                           ": it would break " + (locks < kLocks ? "never" : "before every lock is open"));
    return;
  }
  if (place.first && place.colors < locks)
    place.Warn(notes, "the level has " + std::to_string(place.colors) + " colours for " + std::to_string(locks) +
                          " locks: their colours start again from the first");
}
