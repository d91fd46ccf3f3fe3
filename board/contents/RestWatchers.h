#pragma once
// The chips at rest that asked something of an object (a slot, or a content in a slot) when their
// falling routine parked: a change of the object that may end their rest wakes them all, once.
// A chip listed here that has woken in the meantime, or is gone, costs nothing but a look.
#include <vector>

#include "engine/Object.h"

class IChip;

class RestWatchers {
 public:
  // Lists the chip once, however often it parks on the object.
  void Add(const IChip* chip);
  void Wake() {
    if (!chips_.empty()) WakeAll();
  }

 private:
  void WakeAll();
  std::vector<engine::Ref<IChip>> chips_;
};
