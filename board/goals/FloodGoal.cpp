/*
 * Keeps a liquid level in rows and derives the falling directions, the surface height and the deep
 * window's movement from it. SetInfo loads the level, applies the directions and hides the
 * surface, and the level start launches the routine that shows and moves it. A collected buoy
 * raises the level at once, but the directions change only when its icon arrives.
 */
#include "board/goals/FloodGoal.h"

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "kit/content/Project.h"

void FloodGoal::SetInfo(LevelGoalInfo* info, SessionInfo* /*session*/) {
  Project::onSlotContentPrepareToDestroy.Add(this, [this](ISlotContent* content) { OnPrepareToDestroy(content); });
  if (info) count = info->Item("count").Int();
  ApplyLevel();
  if (engine::Transform* surface = sodaLevel.get()) surface->gameObject()->SetActive(false);
  Project::onLevelStart.Add(this, [this] { StartCoroutine(Surface(), "Surface"); });
}

void FloodGoal::ApplyLevel() {
  for (auto& [position, ref] : Slot::all) {
    Slot* slot = ref.get();
    if (!slot) continue;
    // Clearing first leaves the two surface rows without a direction. At level 5, rows 0 to 3 fall
    // towards the top, rows 4 and 5 hold, and rows from 6 up fall towards the bottom.
    slot->ClearFalling();
    if (position.y < count - 1) slot->SetFalling(Side::Top, nullptr);
    else if (position.y > count) slot->SetFalling(Side::Bottom, nullptr);
    slot->CulculateFallingSlot();
  }
}

void FloodGoal::OnPrepareToDestroy(ISlotContent* content) {
  const ISlotContent* soda = sodaChip.get();
  if (!content || !soda || !content->EqualContent(soda)) return;
  count += 1;
  std::optional<ItemColor> color;
  if (const IColored* c = content->colored()) color = c->color();
  engine::Ref<FloodGoal> self(this);
  // ApplyLevel reads the level at the time of arrival, so with two buoys in flight the first
  // arrival already applies both rows.
  Collect(content, collectionEffect, _counter.IsPresent() ? _counter.get() : nullptr, color, nullptr, [self] {
    if (FloodGoal* goal = self.get()) goal->ApplyLevel();
  });
}

engine::Routine FloodGoal::Surface() {
  engine::Transform* surface = sodaLevel.get();
  if (!surface) co_return;
  surface->gameObject()->SetActive(true);
  for (;;) {
    const float offset = Project::HasMain() ? Project::main()->slot_offset : 1.f;
    engine::Vector3 at = surface->position();
    if (engine::Camera* camera = engine::Camera::main()) at.x = camera->transform()->position().x;
    const float target = float(count) * offset;
    const float step = 5 * offset * engine::Time::fixedDeltaTime;
    // The surface moves five rows a second in either direction, and the min and max stop it
    // exactly at the target. With an offset of 1 and a fixed step of 0.02 it moves 0.1 at a time.
    at.y = at.y < target ? std::min(at.y + step, target) : std::max(at.y - step, target);
    surface->SetPosition(at);
    co_await engine::FixedStep();
  }
}

int FloodGoal::FieldHeight() const {
  const auto& session = SessionInfo::current;
  if (!session || !session->design()) return 0;
  const LevelDesign& d = *session->design();
  return d.deep ? d.deepHeight : d.height();
}

bool FloodGoal::IsComplete() {
  const auto& session = SessionInfo::current;
  // The design is checked here as well, because FieldHeight gives 0 without one and any level from
  // 0 up would then count as full.
  return session && session->design() && count >= FieldHeight();
}

int FloodGoal::ChangeDeepIndex() {
  const auto& session = SessionInfo::current;
  // At level 12 with a deepIndex of 4 and a height of 9, the result is 12 - 4 - 4 = 4.
  if (!session || !session->design()) return 0;
  // Keeps the surface in the middle of the played window.
  return count - session->deepIndex - session->design()->height() / 2;
}

std::vector<TargetCounter*> FloodGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  _counter = MakeCounter(counter.get());
  if (!_counter) return {};
  return {_counter.get()};
}

std::vector<TargetCounter*> FloodGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* /*design*/,
                                                          LevelGoalInfo* info, PreviewType type) {
  return PreviewCounter(counter.get(), goal, std::to_string(info ? info->Item("count").Int() : 0), type);
}

void FloodGoal::ShowValue(TargetCounter* shown) { ShowCount(shown, FieldHeight() - count); }

void FloodGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo* info) {
  if (info && xml.attribute("count")) info->Item("count").SetInt(xml.attribute("count").as_int());
}
