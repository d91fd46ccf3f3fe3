/*
 * Handles a block that covers several cells, can be shielded, and reports to its goal when
 * destroyed. Hit first asks Covered, and one protected cell is enough to refuse the hit for the
 * whole bear. Destroying frees the cells, raises the icon and starts the flight to the goal
 * counter before it waits for the clip.
 */
#include "content/kit/GummyBear.h"

#include <cmath>

#include "board/contents/ISlotModifier.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/contract/BoardContent.h"
#include "engine/render/SpriteRenderer.h"

void GummyBear::Initialize() {
  IBigModifier::Initialize();
  if (engine::Transform* child = transform()->Find("Icon"))
    icon = child->gameObject()->GetComponent<engine::SpriteRenderer>();
}

std::vector<int2> GummyBear::Shape() {
  // Sizes are rounded to whole cells and are at least 1: 1.6 by 3 gives 2 by 3, six cells listed
  // row by row from (0, 0).
  const int w = std::max(1, int(std::lround(size.x))), h = std::max(1, int(std::lround(size.y)));
  std::vector<int2> cells;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cells.emplace_back(x, y);
  return cells;
}

bool GummyBear::Covered() const {
  for (const engine::Ref<Slot>& ref : slots)
    if (const Slot* s = ref.get())
      if (s->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IProtectModifier*>(m) != nullptr; })) return true;
  return false;
}

int GummyBear::Hit(HitContextPtr context) {
  if (Covered()) return 0;
  return IBigModifier::Hit(std::move(context));
}

engine::Routine GummyBear::Destroying() {
  content_detail::AddPoints(kReward);
  // The cells are released before the wait below, so they are not held while the clip plays.
  for (const engine::Ref<Slot>& ref : slots)
    if (Slot* s = ref.get()) s->DetachContent(this);
  if (engine::SpriteRenderer* shown = icon.get()) {
    shown->sortingLayerName = cleanSortingLayer;
    shown->sortingOrder = cleanSortingOrder;
  }
  PlaySound("Destroying");
  if (GummyBearGoal* goal = GummyBearGoal::Current()) goal->Fly(this);
  if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait("Destroying");
  else co_await engine::NextFrame();
}

bool GummyBear::IsCompatibleWithGoal(ILevelGoal* goal) { return dynamic_cast<GummyBearGoal*>(goal) != nullptr; }

void GummyBearGoal::SetInfo(LevelGoalInfo* /*info*/, SessionInfo* /*session*/) { toDestroyAllTargets = true; }

void GummyBearGoal::Fly(GummyBear* bear) {
  TargetCounter* live = _counter.IsPresent() ? _counter.get() : nullptr;
  // Without a live counter, or once it is complete, nothing flies; the bear's destruction goes on
  // all the same.
  if (!bear || !live || live->complete) return;
  Collect(bear, collectionEffect, live);
}

GummyBearGoal* GummyBearGoal::Current() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return nullptr;
  // The first matching goal is taken; callers must expect null when the level has none.
  for (ILevelGoal* goal : session->GetGoals())
    if (auto* bears = dynamic_cast<GummyBearGoal*>(goal)) return bears;
  return nullptr;
}
