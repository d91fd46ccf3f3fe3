#include "board/contents/RestWatchers.h"

#include "board/contents/IChip.h"

void RestWatchers::Add(const IChip* chip) {
  for (const auto& listed : chips_)
    if (listed.get() == chip) return;
  chips_.emplace_back(const_cast<IChip*>(chip));
}

void RestWatchers::WakeAll() {
  // Waking only lists routines again: nothing parks, so nothing joins the list meanwhile.
  for (const auto& listed : chips_)
    if (IChip* chip = listed.get()) chip->WakeAtRest();
  chips_.clear();
}
