/*
 * Gives a chip its landing feedback, its release from the slot and a frame-by-frame slide to the
 * slot's centre.
 */
#include "board/contents/IChip.h"

#include "board/slots/Slot.h"
#include "engine/Time.h"

void IChip::OnLand() {
  PlayAnimation("Landing");
  if (isActiveContent()) PlaySound("Landing");
}

void IChip::ParentRemove() {
  if (Slot* own = slot.get(); own && slot.IsPresent()) own->chip(nullptr);
}

engine::Routine IChip::Move() {
  while (true) {
    engine::Vector3 local = transform()->localPosition;
    if (local == engine::Vector3::zero()) co_return;
    transform()->localPosition =
        engine::Vector3::MoveTowards(local, engine::Vector3::zero(), 4 * engine::Time::fixedDeltaTime);
    // Testing again after the step ends the routine in the frame of arrival, not one later.
    if (transform()->localPosition == engine::Vector3::zero()) co_return;
    co_await engine::NextFrame();
  }
}
