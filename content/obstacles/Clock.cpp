/*
 * Adds `extraTime` to the live timer goals when a heard match touches the clock, then hits its
 * slot.
 */
#include "content/obstacles/Clock.h"

#include "board/goals/TimerGoal.h"
#include "board/slots/Slot.h"

void Clock::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  Slot* own = slot.get();
  if (!own || !AdjacentMatch::FirstTouching(context, own)) return;
  for (TimerGoal* timer : ILiveContent::GetAll<TimerGoal>()) timer->time += extraTime;
  own->HitAndScore();
}
