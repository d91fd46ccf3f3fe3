/*
 * Lets one bomb of the pair explode with the other as its partner. Prepare picks that bomb, stores
 * its Mixing routine in `logic` and puts the bomb in firstChip; Destroying then moves the routine
 * out and awaits it, so one Prepare serves one explosion.
 */
#include "rule/bombs/IMixableChipMix.h"

#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "rule/bombs/IBomb.h"

bool IMixableChipMix::CanMix(IChip* first, IChip* second) {
  return dynamic_cast<IMixable*>(first) || dynamic_cast<IMixable*>(second);
}

void IMixableChipMix::Prepare(IChip* first, IChip* second, int2 /*position*/) {
  auto* a = dynamic_cast<IMixable*>(first);
  auto* b = dynamic_cast<IMixable*>(second);
  IChip* winner = nullptr;
  // The comparison is strict, so a tie goes to the second bomb: 3 against 3 picks second, 4
  // against 3 picks first.
  if (a && b) winner = a->GetMixingLogicPriority() > b->GetMixingLogicPriority() ? first : second;
  else if (a) winner = first;
  else if (b) winner = second;
  if (!winner) {
    // Nothing can run: the mix only takes both bombs off the board.
    engine::Log::Error("{}", kNotMixable);
    firstChip = first;
    secondChip = second;
    return;
  }
  IChip* partner = winner == first ? second : first;
  // The recorded item depends on the partner, not the winner; with another kind of partner itemID
  // keeps the value it had.
  if (partner && partner->itemID == ItemID::CrossGrayBomb) itemID = ItemID::IMixableChipMix_Rocket;
  else if (partner && partner->itemID == ItemID::GrayBomb) itemID = ItemID::IMixableChipMix_Bomb;
  if (SessionInfo* s = SessionInfo::current.get()) s->achievedItemList.push_back(itemID);
  logic = dynamic_cast<IMixable*>(winner)->Mixing(partner);
  firstChip = winner;
  secondChip = partner;
}

engine::Routine IMixableChipMix::Destroying() {
  // When neither bomb was mixable `logic` is still empty, and the mix ends without an explosion.
  if (!logic.valid()) co_return;
  engine::Routine running = std::move(logic);
  co_await std::move(running);
}
