/*
 * Counts chips down separately for each colour of the attempt. SetInfo translates the record's
 * design colours through the session's mask into colorTarget, and GetCurrentCounters walks that
 * map to make the counters, so it must run second. A destroyed chip lowers its colour's entry, and
 * ShowValue finds the number to show by the colour the counter carries. Saving and loading go
 * through a comma-separated list in map order.
 */
#include "board/goals/ColorCollectionGoal.h"

#include <string>

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/content/Project.h"

void ColorCollectionGoal::SetInfo(LevelGoalInfo* info, SessionInfo* session) {
  Project::onSlotContentPrepareToDestroy.Add(this, [this](ISlotContent* content) { OnPrepareToDestroy(content); });
  if (!info) return;
  const int n = info->Item("count").Int();
  for (int i = 0; i < n; ++i) {
    ItemColor design = static_cast<ItemColor>(i);
    ItemColor color = ItemColor::Red;  // as for chips, a colour the mask does not hold reads as red
    auto it = session ? session->colorMask.find(design) : std::map<ItemColor, ItemColor>::iterator{};
    // The session is tested first, so the default-made iterator is never compared when there is no
    // session. If the mask turns design colour 0 into blue and "count_0" is 12, blue gets 12.
    if (session && it != session->colorMask.end()) color = it->second;
    else engine::Log::Warn("ColorCollectionGoal: design colour {} is not among the level's colours", i);
    colorTarget.Set(color, info->Item("count_" + std::to_string(i)).Int());
  }
}

void ColorCollectionGoal::OnPrepareToDestroy(ISlotContent* content) {
  const IColored* colored = content ? content->colored() : nullptr;
  if (!colored) return;
  const ItemColor color = colored->color();
  auto wanted = colorTarget.find(color);
  // Colours the goal does not ask for and colours already at 0 stop here, so an entry never goes
  // negative.
  if (wanted == colorTarget.end() || wanted->second <= 0) return;
  wanted->second -= 1;
  // A colour without a counter (none was made for it) refreshes what there is.
  auto shown = colorCounters.find(color);
  TargetCounterColor* live = shown != colorCounters.end() && shown->second.IsPresent() ? shown->second.get() : nullptr;
  // The number is already lowered at this point; the branch decides only when it is shown. With an
  // effect and a counter to fly to, the refresh waits for the arrival, otherwise Control does it
  // now.
  if (collectionEffect && live && live->nodeTarget.IsPresent()) Collect(content, collectionEffect, live, color);
  else Control();
}

std::vector<TargetCounter*> ColorCollectionGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  std::vector<TargetCounter*> made;
  // An entry already at 0 still gets a counter. A colour whose counter cannot be made is left out
  // of the result but stays in colorTarget and must still be collected.
  for (const auto& [color, left] : colorTarget) {
    auto* c = dynamic_cast<TargetCounterColor*>(MakeCounter(counter.get()));
    if (!c) continue;
    c->color(color);
    colorCounters.Set(color, c);
    made.push_back(c);
  }
  return made;
}

std::vector<TargetCounter*> ColorCollectionGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* design,
                                                                    LevelGoalInfo* info, PreviewType type) {
  std::vector<TargetCounter*> made;
  if (type == PreviewType::Current) {
    auto* live = dynamic_cast<ColorCollectionGoal*>(goal);
    if (!live) return made;
    // The colours and numbers come from the live goal, while the counter template is this object's
    // own, so the two may be different objects.
    for (const auto& [color, left] : live->colorTarget)
      if (auto* c = dynamic_cast<TargetCounterColor*>(MakeCounter(counter.get()))) {
        c->color(color);
        live->ShowValue(c);
        made.push_back(c);
      }
    return made;
  }
  if (!info || !design) return made;
  // The colours the session would give the design, in the design's colour order.
  const std::map<ItemColor, ItemColor> mask = SessionInfo::GetMask(*design);
  std::vector<ItemColor> colors;
  for (const auto& [from, to] : mask) colors.push_back(to);
  const int n = info->Item("count").Int();
  for (int i = 0; i < n; ++i) {
    auto* c = dynamic_cast<TargetCounterColor*>(MakeCounter(counter.get()));
    if (!c) continue;
    // Colours past the end of the mask show as red, the same fallback SetInfo uses.
    c->color(size_t(i) < colors.size() ? colors[size_t(i)] : ItemColor::Red);
    if (type == PreviewType::Complete) c->Complete();
    else c->ShowValue(std::to_string(info->Item("count_" + std::to_string(i)).Int()));
    made.push_back(c);
  }
  return made;
}

void ColorCollectionGoal::ShowValue(TargetCounter* shown) {
  if (auto* c = dynamic_cast<TargetCounterColor*>(shown)) ShowCount(c, colorTarget.Get(c->color()));
}

int ColorCollectionGoal::GetAssess(Slot* slot) {
  if (!slot) return 0;
  const ItemColor color = slot->color();
  // Clearing a slot gains nothing once its colour's count has reached 0, even if its content has a
  // destroy reward.
  if (!ItemColorUtils::IsPhysicalColor(color) || colorTarget.Get(color) < 1) return 0;
  ISlotContent* current = slot->GetCurrentContent();
  IDestroyable* d = current ? current->destroyable() : nullptr;
  return d ? d->destroyReward() : 0;
}

bool ColorCollectionGoal::IsComplete() {
  // With no colours wanted the loop finds nothing left, so the goal counts as complete.
  for (const auto& [color, left] : colorTarget)
    if (left > 0) return false;
  return true;
}

void ColorCollectionGoal::Serialize(pugi::xml_node xml) {
  std::string text;
  // Finished colours are written as 0 rather than skipped, because the position in the list is
  // what identifies a colour on reading.
  for (const auto& [color, left] : colorTarget) {
    if (!text.empty()) text += ",";
    text += std::to_string(left);
  }
  xml.append_attribute("count") = text.c_str();
}

void ColorCollectionGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo* info) {
  if (!info) return;
  std::string text = xml.attribute("count").value();
  int i = 0;
  size_t start = 0;
  // "5,0,12" sets "count_0" to 5, "count_1" to 0 and "count_2" to 12. An empty text changes
  // nothing, while an empty entry, as after a trailing comma, reads as 0. The record's own "count"
  // is left alone, and SetInfo must run later for the numbers to reach colorTarget.
  while (start <= text.size() && !text.empty()) {
    size_t comma = text.find(',', start);
    std::string entry = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    info->Item("count_" + std::to_string(i++)).SetInt(std::atoi(entry.c_str()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}
