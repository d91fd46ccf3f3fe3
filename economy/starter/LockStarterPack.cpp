/*
 * Hides its object at the start when no pack is ready, and later through the purchase event, whose
 * earlier handlers it clears before adding its own.
 */
#include "economy/starter/LockStarterPack.h"

#include "economy/starter/StarterPackManager.h"
#include "flow/manager/GameManager.h"

void LockStarterPack::Start() {
  if (GameManager* gm = GameManager::instance()) {
    engine::Ref<engine::GameObject> self(gameObject());
    // One handler at a time: the newest menu object's.
    gm->OnPurchaseStarterPack.Clear();
    gm->OnPurchaseStarterPack.Add(this, [self](int) {
      if (self.IsPresent()) self->SetActive(false);
    });
  }
  if (!StarterPackManager::AnyReadyToShow()) gameObject()->SetActive(false);
}
