/*
 * Tracks one kind of content in one of two modes: counting down from the record's "count", or
 * clearing the targets from the board. SetInfo subscribes to the destroy event and loads the
 * number, and GetCurrentCounters makes the live counter, without which OnPrepareToDestroy counts
 * nothing. In the first mode ShowValue and IsComplete read the number left; in the second they
 * query the live contents through RemainingOf. The static helpers take the template as an argument
 * and use no goal state.
 */
#include "board/goals/CollectionGoal.h"

#include <algorithm>

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "kit/content/Project.h"
#include "kit/ui/SetRandomSprite.h"
#include "kit/values/PlayRandom.h"

void CollectionGoal::SetInfo(LevelGoalInfo* info, SessionInfo* /*session*/) {
  Project::onSlotContentPrepareToDestroy.Add(this, [this](ISlotContent* content) { OnPrepareToDestroy(content); });
  if (!toDestroyAllTargets && info) count = info->Item("count").Int();
}

// A piece is ignored once the count has run out, so a counted goal never drops below 0. It is also
// ignored while there is no live counter or the counter is already complete.
void CollectionGoal::OnPrepareToDestroy(ISlotContent* content) {
  if (!content || (!toDestroyAllTargets && count < 1)) return;
  TargetCounter* live = _counter.IsPresent() ? _counter.get() : nullptr;
  const ISlotContent* wanted = target.get();
  if (!live || live->complete || !wanted || content->itemID != wanted->itemID) return;
  // The count drops before Collect, because Collect may refresh the counters at once. With 1 left,
  // IsComplete is already true while the icon is still flying.
  count -= 1;
  Collect(content, collectionEffect, live, std::nullopt, animatedIcon.get());
}

std::vector<ISlotContent*> CollectionGoal::RemainingOf(const ISlotContent* templ) {
  if (!templ) return {};
  return ILiveContent::GetAll<ISlotContent>(
      [templ](ISlotContent* c) { return c->EqualContent(templ) && !c->destroying(); });
}

bool CollectionGoal::IsComplete() {
  if (!toDestroyAllTargets) return count < 1;
  // When clearing the board, no live target left is enough by itself. A present counter already
  // marked complete also meets the goal, even if targets are on the board again.
  if (RemainingOf(target.get()).empty()) return true;
  // A counter that is missing (no panel, or the panel was hidden) says nothing: the targets on
  // the board do.
  return _counter.IsPresent() && _counter->complete;
}

std::vector<TargetCounter*> CollectionGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  _counter = MakeCounter(counter.get());
  if (!_counter) return {};
  return {_counter.get()};
}

std::vector<TargetCounter*> CollectionGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* design,
                                                               LevelGoalInfo* info, PreviewType type) {
  int wanted = 0;
  if (!toDestroyAllTargets) {
    wanted = info ? info->Item("count").Int() : 0;
  } else if (design && target) {
    // The design's slots holding a content of the target's name.
    const std::string& name = target->gameObject()->name;
    // Contents are counted, not slots: a slot listing the name twice adds 2.
    for (const SlotSettings& slot : design->slots)
      for (const SlotContent& content : slot.content)
        if (content.name == name) ++wanted;
  }
  return PreviewCounter(counter.get(), goal, std::to_string(wanted), type);
}

void CollectionGoal::ShowValue(TargetCounter* shown) {
  ShowCount(shown, toDestroyAllTargets ? int(RemainingOf(target.get()).size()) : count);
}

int CollectionGoal::DeepIndexChangeFor(const ISlotContent* templ) {
  auto targets = RemainingOf(templ);
  if (targets.empty()) return 0;
  if (std::any_of(targets.begin(), targets.end(), [](ISlotContent* c) { return c->isActiveContent(); })) return 0;
  int highest = 0;
  bool found = false;
  for (ISlotContent* c : targets)
    if (Slot* s = c->slot.get()) {
      // The first row found is taken as it is, so the initial 0 never competes with real rows.
      // Targets without a slot are passed over.
      highest = found ? std::max(highest, s->y()) : s->y();
      found = true;
    }
  if (!found) return 0;
  const int deepIndex = SessionInfo::current ? SessionInfo::current->deepIndex : 0;
  // The result is relative to the current index: with the highest target in row 7 and a deepIndex
  // of 10 it is 7 - 2 - 10 = -5.
  return highest - 2 - deepIndex;
}

int CollectionGoal::ChangeDeepIndex() { return DeepIndexChangeFor(target.get()); }

int CollectionGoal::AssessFor(const ISlotContent* templ, Slot* slot) {
  if (!slot) return 0;
  int assess = 0;
  // Without a template only the destroy reward counts. Two matching contents and a reward of 5
  // give 25.
  if (templ)
    for (ISlotContent* c : slot->Content())
      if (c->EqualContent(templ)) assess += 10;
  if (ISlotContent* current = slot->GetCurrentContent())
    if (IDestroyable* d = current->destroyable()) assess += d->destroyReward();
  return assess;
}

int CollectionGoal::GetAssess(Slot* slot) { return AssessFor(target.get(), slot); }

void CollectionGoal::Serialize(pugi::xml_node xml) {
  if (!toDestroyAllTargets) xml.append_attribute("count") = count;
}

void CollectionGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo* info) {
  // The saved number goes into the record, not into this goal, so SetInfo has to run afterwards to
  // pick it up.
  if (info && xml.attribute("count")) info->Item("count").SetInt(xml.attribute("count").as_int());
}

void TransformStoneCollectionGoal::SetInfo(LevelGoalInfo* info, SessionInfo* session) {
  CollectionGoal::SetInfo(info, session);
  // The upper bound is exclusive, giving 0 to 3. GetCurrentCounters reads this value, so the draw
  // must come before the counters are made.
  targetTransform = PlayRandom::Range(0, 4);
}

std::vector<TargetCounter*> TransformStoneCollectionGoal::GetCurrentCounters(SessionInfo* session) {
  auto made = CollectionGoal::GetCurrentCounters(session);
  for (TargetCounter* c : made)
    if (engine::Transform* icon = c->transform()->Find("Icon"))
      if (auto* look = icon->gameObject()->GetComponent<SetRandomSprite>()) look->Set(targetTransform);
  return made;
}
