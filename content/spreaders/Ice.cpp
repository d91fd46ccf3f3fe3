/*
 * Breaks a block of ice when a match destroys a chip in its slot or beside it, and spreads the ice
 * when a move breaks none. Every Ice listens to the board-wide destruction event itself and, on a
 * fitting chip, hits its own slot. Destroying then sets the static `crushed` flag, which
 * IceReaction reads on its next run to choose between skipping a turn and freezing one more chip.
 * The outline is static too, so any one ice redraws it for all of them.
 */
#include "content/spreaders/Ice.h"

#include <algorithm>

#include "board/contents/IChip.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/IBoardOverlay.h"
#include "content/obstacles/BaiCat.h"
#include "content/obstacles/StoneChip.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"

void Ice::Initialize() {
  BoardContent::Initialize();
  Project::onSlotContentPrepareToDestroy.Add(this, [this](ISlotContent* content) { OnChipDestroyed(content); });
}

void Ice::OnKill() {
  Project::onSlotContentPrepareToDestroy.RemoveAll(this);
  BoardContent::OnKill();
}

void Ice::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) { EmitRenderer(); }

void Ice::OnSetup(Slot* /*slot*/) { StartCoroutine(RebuildAfterAwake(), "RebuildAfterAwake"); }

// Holds the redraw back while the animator still plays; without an animator it redraws at once.
engine::Routine Ice::RebuildAfterAwake() {
  while (animator.IsPresent() && animator->IsPlaying()) co_await engine::NextFrame();
  Rebuild();
}

void Ice::EmitRenderer() { EmitSharedOutline(renderer, slotRenderer.get(), gameObject()->name); }

void Ice::Rebuild() {
  EmitRenderer();
  std::vector<int2> positions;
  // An ice under destruction is still among the live ones, so it is filtered out here.
  for (Ice* ice : ILiveContent::GetAll<Ice>())
    if (!ice->destroying() && ice->slot.IsPresent()) positions.push_back(ice->slot->position);
  DrawSharedOutline(renderer, positions);
}

void Ice::OnChipDestroyed(ISlotContent* content) {
  if (destroying() || !content || content == this) return;
  if (!content->context || content->context->reason != HitReason::Matching) return;
  if (!dynamic_cast<IChip*>(content) || dynamic_cast<StoneChip*>(content)) return;
  Slot* own = slot.get();
  Slot* at = content->slot.get();
  // Distance 0 passes as well as 1, so a match that takes the chip frozen in this very slot breaks
  // the ice too.
  if (!own || !at || own->position.FourSideDistanceTo(at->position) > 1) return;
  const engine::Vector3 pos = own->transform()->position();
  const int points = own->Hit(nullptr);
  IBoardOverlay::Get().ShowScore(points, pos, own->color(), 1.f);
}

engine::Routine Ice::Destroying() {
  AddPoints(1);
  crushed = true;
  Rebuild();
  PlaySound("Destroying");
  if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait("Destroying");
  else co_await engine::NextFrame();
}

engine::Routine IceReaction::React() {
  // A flag, not a count: three ices broken in one move still hold back just one growth.
  if (Ice::crushed) {
    Ice::crushed = false;
    co_return;
  }
  std::vector<Slot*> ices;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && dynamic_cast<Ice*>(s->GetCurrentContent())) ices.push_back(s);
  if (ices.empty()) co_return;
  std::vector<Slot*> candidates;
  for (Slot* ice : ices)
    for (Side side : Utils::straightSides) {
      Slot* near = (*ice)[side];
      if (!near || !near->isActiveSlot || near->block.IsPresent() || !engine::IsPresent(near->chip())) continue;
      // A chip between two ices is entered once, so it does not weigh double in the draw.
      if (std::find(candidates.begin(), candidates.end(), near) == candidates.end()) candidates.push_back(near);
    }
  if (candidates.empty()) co_return;
  if (FieldAssistant::HasMain())
    FieldAssistant::main()->Add<Ice>(Utils::GetRandom(candidates), ItemColor::Unknown, false);
  co_yield ReactionResult::Gravity;
}
