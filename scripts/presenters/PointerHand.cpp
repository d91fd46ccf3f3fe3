/*
 * Creates the pointer hand and kills it; a creation that throws a standard exception becomes a log
 * line and a null hand, which Kill accepts.
 */
#include "scripts/presenters/PointerHand.h"

#include <exception>

#include "engine/Log.h"
#include "kit/content/Content.h"

namespace pointer_hand {

HandTutorialObject* Make(engine::Vector3 at) {
  HandTutorialObject* hand = nullptr;
  try {
    hand = Content::Emit<HandTutorialObject>(static_cast<const HandTutorialObject*>(nullptr));
  } catch (const std::exception& e) {
    engine::Log::Warn("pointer hand: {}", e.what());
  }
  // A target at z 0 puts the hand at z -12.
  if (hand) hand->transform()->SetPosition({at.x, at.y, at.z - 12});
  return hand;
}

void Kill(engine::Ref<HandTutorialObject>& hand) {
  if (HandTutorialObject* h = hand.get()) h->Kill();
  hand = nullptr;
}

}  // namespace pointer_hand
