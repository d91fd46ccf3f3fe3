#include "content/ingredients/IngredientHolder.h"

#include <memory>

#include "board/design/LevelDesign.h"
#include "board/slots/Slot.h"
#include "content/ingredients/IngredientChip.h"

namespace {
bool HoldsIngredient(const Slot* s) { return s && dynamic_cast<IngredientChip*>(s->chip()) != nullptr; }
}  // namespace

void IngredientHolder::Start() {
  ISlotModifier::Start();
  StartCoroutine(Collecting(), "Collecting");
}

engine::Routine IngredientHolder::Collecting() {
  for (;;) {
    if (!HoldsIngredient(slot.get())) {
      co_await engine::NextFrame();
      continue;
    }
    co_await engine::Seconds(wait);
    // Only an ingredient is collected: a chip that took its place in the meantime is left alone.
    if (Slot* own = slot.get(); HoldsIngredient(own))
      own->chip()->Hit(std::make_shared<HitContext>(HitReason::Reaction));
    co_await engine::Seconds(wait);
  }
}

bool IngredientHolder::IsTagVisible(const SlotSettings& slot) { return slot.HasContent("IngredientHolder"); }
