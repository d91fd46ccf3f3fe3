/*
 * Paints a life buoy when it is set up, from its design record or at random, and scores it when it
 * is destroyed.
 */
#include "content/kit/LifeBuoyChip.h"

#include "board/design/LevelDesign.h"
#include "board/goals/FloodGoal.h"
#include "board/session/SessionInfo.h"
#include "kit/Utils.h"

bool LifeBuoyChip::IsCompatibleWithGoal(ILevelGoal* goal) { return dynamic_cast<FloodGoal*>(goal) != nullptr; }

void LifeBuoyChip::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  if (info) ISlotContent::Repaint(this, info->Item("color").ItemColor);
}

void LifeBuoyChip::OnSetup(Slot* /*slot*/) {
  std::vector<ItemColor> colors;
  // Only the played colours of the mask are candidates, not the design ones. Without a session or
  // an entry the chip keeps the colour it has.
  if (SessionInfo* session = SessionInfo::current.get())
    for (const auto& [design, played] : session->colorMask) colors.push_back(played);
  if (!colors.empty()) ISlotContent::Repaint(this, Utils::GetRandom(colors));
}

engine::Routine LifeBuoyChip::Destroying() {
  AddPoints(1);
  co_await engine::NextFrame();
}
