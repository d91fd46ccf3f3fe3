/*
 * Repaints a run of coloured slots in one colour, by rocket where one can be made and directly
 * otherwise. Logic takes the slots from PickSlots and serves them 0.1 seconds apart. A shared list
 * of unpainted slots ties launches to the ending: each paint action strikes off its target, and
 * the routine ends once the list is empty.
 */
#include "rule/PaintBooster.h"

#include <algorithm>
#include <memory>

#include "rule/MatchClickRule.h"
#include "board/SessionInfo.h"
#include "board/Slot.h"
#include "engine/Random.h"
#include "kit/Content.h"
#include "kit/ObjectTag.h"
#include "kit/Utils.h"

bool PaintBooster::IsCompatibleWith(const LevelRule* rule) { return dynamic_cast<const MatchClickRule*>(rule) != nullptr; }

// A random walk: the next slot is an unpicked neighbour of the last one, or a random slot of the
// pool at a dead end. A count below 1 is taken as 1, and the result is shorter when the pool runs
// out.
std::vector<Slot*> PaintBooster::PickSlots(int count) {
  std::vector<Slot*> pool;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && ItemColorUtils::IsPhysicalColor(s->color())) pool.push_back(s);
  std::vector<Slot*> picked;
  while (!pool.empty() && int(picked.size()) < std::max(count, 1)) {
    std::vector<Slot*> near;
    if (!picked.empty())
      for (auto& [side, ref] : picked.back()->nearSlot)
        if (Slot* n = ref.get(); n && std::find(pool.begin(), pool.end(), n) != pool.end() &&
                                 std::find(near.begin(), near.end(), n) == near.end())
          near.push_back(n);
    Slot* next = near.empty() ? Utils::GetRandom(pool) : Utils::GetRandom(near);
    picked.push_back(next);
    pool.erase(std::find(pool.begin(), pool.end(), next));
  }
  return picked;
}

engine::Routine PaintBooster::Logic() {
  std::vector<Slot*> chosen = PickSlots(chipsCount);
  auto picked = std::make_shared<std::vector<engine::Ref<Slot>>>(chosen.begin(), chosen.end());
  std::vector<ItemColor> colors;
  if (SessionInfo::current)
    for (auto& [design, color] : SessionInfo::current->colorMask) colors.push_back(color);
  const ItemColor color = colors.empty() ? ItemColor::Red : Utils::GetRandom(colors);
  co_await engine::Seconds(0.1);
  engine::Ref<engine::GameObject> emitter = ObjectTag::GetFirst("BottomDeep");
  // The loop needs its own copy, because a direct paint() erases from `*picked` and would
  // invalidate the iterators.
  const std::vector<engine::Ref<Slot>> order = *picked;
  for (const engine::Ref<Slot>& target : order) {
    // Captures by value, as a rocket may call this after the loop pass has ended.
    auto paint = [picked, target, color, snd = sound] {
      if (Slot* s = target.get()) s->Repaint(color);
      if (ContentSound* cs = snd.get()) cs->Play("WeedCrush");
      std::erase(*picked, target);
    };
    RocketEffect* fx = nullptr;
    if (rocektEffect.IsPresent() && emitter.IsPresent() && target.IsPresent()) {
      try {
        fx = Content::Emit<RocketEffect>(rocektEffect.get());
      } catch (const std::exception&) {
        fx = nullptr;
      }
    }
    if (fx) {
      fx->transform()->SetPosition(emitter.get()->transform()->position());
      fx->Repaint(color);
      fx->SetTarget(target.get()->transform());
      fx->onReach = paint;
      fx->Play();
    } else {
      paint();
    }
    co_await engine::Seconds(0.1);
  }
  OnBoosterUsed();
  auto allPainted = [picked] { return picked->empty(); };
  co_await engine::Until(allPainted);
}
