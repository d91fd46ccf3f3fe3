/*
 * Shows a cover's layers: set-up picks the look for the starting layer, and each layer change
 * plays its effects and switches the look.
 */
#include "content/covers/Cloud.h"

#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "rule/effects/IEffect.h"

void CoverContent::ShowLook(int layer) {
  // With layer 2 only looks[1] is active; layer 0 matches no index and hides them all.
  for (int i = 0; i < int(looks.size()); ++i)
    if (engine::GameObject* look = looks[size_t(i)].get()) look->SetActive(i == layer - 1);
}

void CoverContent::OnChangeLayer(int layer) {
  AudioAssistant::Shot("Tazlet_BreakBubble");
  PlayAnimation("LayerDown");
  ShowLook(layer);
  if (destroyingEffect.empty()) return;
  if (IEffect* burst = Content::Emit<IEffect>(destroyingEffect)) {
    burst->transform()->SetPosition(transform()->position());
    burst->Play();
  }
}

void CoverContent::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  LayeredContent::OnSetupByContentInfo(slot, info);
  ShowLook(_layer);
}
