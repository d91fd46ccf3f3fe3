/*
 * Counts down destroyed contents that carry one item identifier. SetInfo subscribes to the
 * project's destroy event and loads the total, OnDestroyed lowers it and sends the piece to the
 * widget kept by GetCurrentCounters, and the goal is met once nothing remains. The preview and
 * Deserialize work on the level's stored info and leave the running count alone.
 */
#include "board/goals/IngredientsGoal.h"

#include <algorithm>

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "kit/content/Project.h"

void IngredientsGoal::SetInfo(LevelGoalInfo* info, SessionInfo* /*session*/) {
  Project::onSlotContentDestroyed.Add(this, [this](ISlotContent* content) { OnDestroyed(content); });
  // The subscription stands even without info; the count then keeps its former value.
  if (!info) return;
  targetCount = info->Item("target").Int();
  activeCount = info->Item("active").Int();
}

void IngredientsGoal::OnDestroyed(ISlotContent* content) {
  // Ingredients are the only contents that carry an ingredient's item identifier.
  if (!content || targetCount < 1 || collectionObjectID == ItemID::None || content->itemID != collectionObjectID)
    return;
  targetCount -= 1;
  Collect(content, collectionEffect, _counter.IsPresent() ? _counter.get() : nullptr);
}

std::vector<TargetCounter*> IngredientsGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  _counter = MakeCounter(counter.get());
  if (!_counter) return {};
  return {_counter.get()};
}

std::vector<TargetCounter*> IngredientsGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* /*design*/,
                                                                LevelGoalInfo* info, PreviewType type) {
  return PreviewCounter(counter.get(), goal, std::to_string(info ? info->Item("target").Int() : 0), type);
}

// Scans the whole slot table for slots with the same x and a larger y, so the given slot's own
// contents stay out. For slot (2, 3), pieces at (2, 4) and (2, 6) make 2 before the cap.
int IngredientsGoal::GetAssess(Slot* slot) {
  if (!slot || collectionObjectID == ItemID::None) return 0;
  int above = 0;
  for (auto& [position, ref] : Slot::all) {
    Slot* s = ref.get();
    if (!s || position.x != slot->x() || position.y <= slot->y()) continue;
    for (ISlotContent* c : s->Content())
      if (c->itemID == collectionObjectID) ++above;
  }
  return std::min(above, SessionInfo::maxBonus);
}

void IngredientsGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo* info) {
  if (info && xml.attribute("target")) info->Item("target").SetInt(xml.attribute("target").as_int());
}
