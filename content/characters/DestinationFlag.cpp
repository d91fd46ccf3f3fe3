/*
 * Lets a flag watch for a character beside it, destroy itself and hand over its slot. The watching
 * routine remembers the character it found, and the end of the destruction moves that same
 * character in.
 */
#include "content/characters/DestinationFlag.h"

#include <memory>

#include "board/slots/Slot.h"

void DestinationFlag::Initialize() {
  BoardContent<IBlock>::Initialize();
  StartCoroutine(CheckNearCharacter(), "CheckNearCharacter");
}

CharacterChipBase* DestinationFlag::NearCharacter() const {
  Slot* own = slot.get();
  if (!own) return nullptr;
  for (const auto& [side, near] : own->nearSlot) {
    Slot* s = near.get();
    // `nearSlot` can hold more than the straight neighbours; the distance check drops the others.
    if (!s || s->position.FourSideDistanceTo(own->position) > 1) continue;
    if (auto* c = dynamic_cast<CharacterChipBase*>(s->GetCurrentContent())) return c;
  }
  return nullptr;
}

engine::Routine DestinationFlag::CheckNearCharacter() {
  for (;;) {
    CharacterChipBase* found = NearCharacter();
    if (!found) {
      co_await engine::NextFrame();
      continue;
    }
    character = found;
    co_await engine::Seconds(wait);
    if (Slot* own = slot.get()) own->HitAndScore(std::make_shared<HitContext>(HitReason::CollectDestinationFlag));
    // If the flag still stands after its own hit, the search starts again on the next frame.
    co_await engine::NextFrame();
  }
}

int DestinationFlag::Hit(HitContextPtr context) {
  if (!context || context->reason != HitReason::CollectDestinationFlag) return 0;
  return BoardContent<IBlock>::Hit(std::move(context));
}

void DestinationFlag::OnEndDestroying() {
  BoardContent<IBlock>::OnEndDestroying();
  CharacterChipBase* walker = character.get();
  Slot* own = slot.get();
  // The character may have gone during the destruction; the slot then stays without it.
  if (!walker || !character.IsPresent() || !own) return;
  walker->ParentRemove();
  own->chip(walker);
  walker->StartCoroutine(walker->Move(), "Move");
}
