#pragma once
// One change of the player's items as a value: which item, how many (below 0: a spend), why and
// where (the analytics action and location: "BuyMove", "GameScene_PopupOutOfMove_Btn_BuyMove"),
// and for a spend of coins what it bought. The player record credits it (CurrentUser::Credit);
// the game manager shows and reports it (GameManager::Credit).
#include <string>

#include "kit/values/ItemID.h"

struct Grant {
  ItemID item = ItemID::None;
  int amount = 0;
  std::string reason;
  std::string source;
  ItemID boughtItem = ItemID::None;
};

// What became of a grant: credited and stored, or refused with nothing changed.
enum class GrantOutcome {
  Credited,
  LivesFull,     // a life gained while the lives are full
  NotEnough,     // a spend beyond the count held
  ClockUnknown,  // unlimited lives before the app clock has its time
  NotSaved,      // the record could not be stored
};
