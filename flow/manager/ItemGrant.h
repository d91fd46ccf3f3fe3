#pragma once
// One grant whose icons are still flying to their counter. The inventory was credited when the
// grant started; the flights only animate the shown count, so a scene change or a lost flight
// never loses the grant. The last landing (or the end of the scene) completes it.
#include <functional>

#include "kit/values/ItemID.h"

class ItemGrant {
 public:
  ItemGrant(ItemID item, int flights, int unit, int unitEnd, std::function<void(bool)> done)
      : item(item),
        flights(flights),
        unit(unit),
        unitEnd(unitEnd),
        pending(unit * (flights - 1) + unitEnd),
        done(std::move(done)) {}

  ItemID item;
  int flights;
  int unit;     // shown at each landing
  int unitEnd;  // shown at the last landing
  int pending;  // credited, not yet shown
  int landed = 0;
  bool finished = false;
  std::function<void(bool)> done;

  // One flight landed (or could not fly).
  void Land() {
    if (finished) return;
    ++landed;
    if (landed >= flights) {
      Finish();
      return;
    }
    pending -= unit;
  }
  // Shows the rest and reports the grant as done, once.
  void Finish() {
    if (finished) return;
    finished = true;
    pending = 0;
    if (done) done(true);
  }
};
