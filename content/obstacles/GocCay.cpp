/*
 * Switches a layered obstacle to the look of one layer, with its sound, clip and effect.
 */
#include "content/obstacles/GocCay.h"

#include "kit/audio/AudioAssistant.h"
#include "rule/effects/IEffect.h"

void ShowLayerLook(ISlotContent* content, const std::vector<engine::Ref<engine::GameObject>>& layerObjects, int layer,
                   const char* sound) {
  AudioAssistant::Shot(sound);
  content->PlayAnimation("LayerDown");
  for (int i = 0; i < int(layerObjects.size()); ++i)
    if (engine::GameObject* look = layerObjects[size_t(i)].get()) look->SetActive(i == layer);
  // A layer outside the list has just hidden every look and has no effect to play.
  if (layer < 0 || layer >= int(layerObjects.size())) return;
  engine::GameObject* shown = layerObjects[size_t(layer)].get();
  if (!shown) return;
  if (IEffect* effect = shown->GetComponentInChildren<IEffect>(true)) {
    effect->gameObject()->SetActive(true);
    // Once detached, the effect is no longer found under this entry.
    effect->transform()->SetParent(nullptr, true);
    effect->Play();
  }
}
