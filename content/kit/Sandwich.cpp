/*
 * Takes a layer off the sandwich when a match touches it, and keeps the one look that fits the
 * layer. OnHitSolution hits the slot, not the sandwich directly.
 */
#include "content/kit/Sandwich.h"

#include "board/slots/Slot.h"

void Sandwich::ShowLook(int layer) {
  for (int i = 0; i < int(layerObjects.size()); ++i)
    if (engine::GameObject* look = layerObjects[size_t(i)].get()) look->SetActive(i == layer);
}

void Sandwich::OnChangeLayer(int layer) {
  PlaySound("LayerDown");
  PlayAnimation("LayerDown");
  ShowLook(layer);
}

void Sandwich::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  LayeredContent::OnSetupByContentInfo(slot, info);
  ShowLook(_layer);
}

void Sandwich::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  Slot* own = slot.get();
  if (!own) return;
  // Returns at the first near slot, so a match that touches the sandwich with three slots still
  // makes one hit.
  for (const engine::Ref<Slot>& ref : context->group)
    if (Slot* s = ref.get(); s && s->position.FourSideDistanceTo(own->position) <= 1) {
      own->HitAndScore();
      return;
    }
}

engine::Routine Sandwich::Destroying() {
  AddPoints(3);
  ShowLook(0);
  co_await engine::NextFrame();
}
