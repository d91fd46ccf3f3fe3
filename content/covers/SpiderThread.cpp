/*
 * Stops the covered chip's physics routine at setup and starts it afresh when the cover is
 * destroyed, before the hit ending is awaited.
 */
#include "content/covers/SpiderThread.h"

#include "board/contents/IChip.h"
#include "board/slots/Slot.h"

void SpiderThread::BlockFalling() {
  if (Slot* own = slot.get())
    if (IChip* chip = own->chip(); engine::IsPresent(chip)) chip->StopCoroutine(IChip::physicsRoutine);
}

void SpiderThread::ReleaseFalling() {
  if (Slot* own = slot.get())
    if (IChip* chip = own->chip(); engine::IsPresent(chip) && chip->gameObject()->activeInHierarchy()) {
      // Stopping first keeps two physics routines from driving one chip if one is still running at
      // release.
      chip->StopCoroutine(IChip::physicsRoutine);
      chip->StartCoroutine(chip->ChipPhysics(), IChip::physicsRoutine);
    }
}

void SpiderThread::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  CoverContent::OnSetupByContentInfo(slot, info);
  BlockFalling();
}

engine::Routine SpiderThread::Destroying() {
  ReleaseFalling();
  co_await OneHitEnd();
}
