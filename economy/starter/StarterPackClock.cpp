/*
 * Drives the offer manager from the frame loop and destroys it along with this component.
 */
#include "economy/starter/StarterPackClock.h"

#include "economy/starter/StarterPackManager.h"
#include "kit/profile/ProfileManager.h"

void StarterPackClock::LateUpdate() {
  if (ProfileManager::IsOpen()) StarterPackManager::Instance().Update();
}

void StarterPackClock::OnDestroy() { StarterPackManager::Reset(); }
