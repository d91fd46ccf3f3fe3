/*
 * Keeps the body and shine sprites in step with the layer, at set-up and after each layer change.
 */
#include "content/covers/Glass.h"

void Glass::ShowLayer(int layer) {
  const int index = layer - 1;
  if (index < 0) return;
  if (engine::SpriteRenderer* body = renderer.get(); body && index < int(sprites.size()))
    body->sprite = sprites[size_t(index)];
  if (engine::SpriteRenderer* shine = glass.get(); shine && index < int(glasses.size()))
    shine->sprite = glasses[size_t(index)];
}

void Glass::OnChangeLayer(int layer) {
  PlayAnimation("LayerDown");
  PlaySound("LayerDown");
  ShowLayer(layer);
}

void Glass::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  // The base call reads _layer from the record, so it must come before ShowLayer.
  LayeredContent::OnSetupByContentInfo(slot, info);
  ShowLayer(_layer);
}
