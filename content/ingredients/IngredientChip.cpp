/*
 * Decides when an ingredient may be hit and when a generator may make another one. Hit passes to
 * the base only if the slot named by CollectingSlot carries a holder; the big ingredient overrides
 * that method to name its root, so both kinds share one Hit. The big one also keeps the list of
 * slots it covers and plays a skeleton animation on landing.
 */
#include "content/ingredients/IngredientChip.h"

#include "board/design/LevelDesign.h"
#include "board/goals/IngredientsGoal.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/ingredients/IngredientHolder.h"
#include "engine/anim/SkeletonAnimation.h"

int IngredientChip::Hit(HitContextPtr context) {
  Slot* at = CollectingSlot();
  if (!at || !at->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IngredientHolder*>(m) != nullptr; }))
    return 0;
  return BoardContent<IChip>::Hit(std::move(context));
}

bool IngredientChip::GenerationCondition() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return false;
  for (ILevelGoal* goal : session->GetGoals()) {
    auto* wanted = dynamic_cast<IngredientsGoal*>(goal);
    if (!wanted || wanted->collectionObjectID != itemID) continue;
    const ItemID id = itemID;
    const int onBoard = ILiveContent::Count<IngredientChip>(
        [id](IngredientChip* c) { return c->itemID == id && !c->destroying() && !c->gameObject()->isTemplate(); });
    // Ingredients being destroyed and templates are left out of the count. With a target of 3, two
    // on the board allow another and three do not.
    if (wanted->targetCount > onBoard) return true;
  }
  return false;
}

bool IngredientChip::IsTagVisible(const SlotSettings& slot) {
  const SlotContent* generator = const_cast<SlotSettings&>(slot).GetSlotContent("Generator");
  return generator && const_cast<SlotContent*>(generator)->Item("condition_Ingredient").Bool();
}

// ---- BigIngredientChip ----

std::vector<Slot*> BigIngredientChip::GetSlots() {
  std::vector<Slot*> out;
  for (auto& s : slots) out.push_back(s.get());
  return out;
}

void BigIngredientChip::BigSetup(Slot* target, bool setupPos) {
  BigObjectHelper::SetupChip(this, target, setupPos, slots);
}

void BigIngredientChip::OnLand() {
  if (isActiveContent()) PlaySound("Landing");
  if (skeleton) SetState(State::animation, false);
}

void BigIngredientChip::SetState(State value, bool loop) {
  state = value;
  // A state without an entry in `anims` is still stored, but the animation that is playing stays
  // as it is.
  if (size_t(value) < anims.size()) SetAnim(anims[size_t(value)], loop);
}

void BigIngredientChip::SetAnim(const std::string& anim, bool loop) {
  if (engine::SkeletonAnimation* s = skeleton.get()) s->SetAnimation(0, anim, loop);
}
