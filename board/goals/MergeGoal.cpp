/*
 * Counts contents about to be destroyed that equal one of several templates. SetInfo subscribes to
 * the event and loads the count, and each match lowers it and sends the piece to the widget kept
 * by GetCurrentCounters. The assessment and the deep-level shift are left to the collection goal's
 * helpers, which get the first template alone.
 */
#include "board/goals/MergeGoal.h"

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/goals/CollectionGoal.h"
#include "kit/content/Project.h"

void MergeGoal::SetInfo(LevelGoalInfo* info, SessionInfo* /*session*/) {
  Project::onSlotContentPrepareToDestroy.Add(this, [this](ISlotContent* content) { OnPrepareToDestroy(content); });
  if (info) count = info->Item("count").Int();
}

void MergeGoal::OnPrepareToDestroy(ISlotContent* content) {
  if (!content || count <= 0) return;
  // One content may match several entries; each counts.
  for (const auto& entry : std::vector<engine::Ref<ISlotContent>>(targets)) {
    const ISlotContent* t = entry.get();
    if (!t || !content->EqualContent(t)) continue;
    // The guard above looks at the count once per content, so two matches at a count of 1 end at
    // -1; IsComplete tests for below 1 and accepts that.
    count -= 1;
    Collect(content, collectionEffect, _counter.IsPresent() ? _counter.get() : nullptr);
  }
}

std::vector<TargetCounter*> MergeGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  _counter = MakeCounter(counter.get());
  if (!_counter) return {};
  return {_counter.get()};
}

std::vector<TargetCounter*> MergeGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* /*design*/,
                                                          LevelGoalInfo* info, PreviewType type) {
  return PreviewCounter(counter.get(), goal, std::to_string(info ? info->Item("count").Int() : 0), type);
}

const ISlotContent* MergeGoal::FirstTarget() const { return targets.empty() ? nullptr : targets.front().get(); }

int MergeGoal::ChangeDeepIndex() { return CollectionGoal::DeepIndexChangeFor(FirstTarget()); }

int MergeGoal::GetAssess(Slot* slot) { return CollectionGoal::AssessFor(FirstTarget(), slot); }

void MergeGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo* info) {
  if (info && xml.attribute("count")) info->Item("count").SetInt(xml.attribute("count").as_int());
}
