#pragma once
// The game's end bonus: every move left becomes a bomb on a plain chip, one every 0.06 s, each
// carried by a projectile from the moves counter to its slot; then every bomb on the board goes
// off, one at a time, 0.06 s apart. A pass spends at most as many moves as there are plain chips,
// so the level rule repeats passes (through gravity) until the moves are spent.
#include <memory>
#include <tuple>
#include <vector>

#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/goals/CompleteBonus.h"
#include "engine/Fields.h"
#include "rule/effects/Fx_BombBonus.h"

class IBomb;
class Slot;

class BombsBonus : public CompleteBonus, public IDefault {
 public:
  // The bombs to place; one is picked at random for every bomb.
  std::vector<engine::Ref<IChip>> bombTypes;
  // The projectile flying from the moves counter to each target; none places the bombs at once.
  engine::Ref<Fx_BombBonus> fx_BombBonus;

  static auto Fields() {
    return std::tuple{engine::Field("bombTypes", &BombsBonus::bombTypes),
                      engine::Field("fx_BombBonus", &BombsBonus::fx_BombBonus)};
  }

  // One pass: moves to bombs, then every bomb of the board set off.
  engine::Routine Logic() override;
  // Done with no bomb kinds at all, or once a pass found neither a plain chip nor a bomb (the
  // moves left cannot become bombs, and another pass would find the same board); else not while
  // moves are left; else once no bomb is left.
  bool IsComplete() override;

  // Every live content in an active slot that is a bomb.
  static std::vector<IBomb*> FindPowerups();
  // Sets off the bombs of the board one by one until none is left.
  engine::Routine CollapseAllPowerups();

  // Between two bombs placed, and between two bombs set off.
  static constexpr float kWait = 0.06f;

 private:
  // Places a bomb of `reference` on the slot in place of its chip, which is hidden, not hit.
  static void PlaceBomb(IChip* reference, Slot* slot);

  // The slots still waiting for their bomb, shared with the projectiles in flight: each removes
  // its own slot when it lands.
  std::shared_ptr<std::vector<engine::Ref<Slot>>> targets = std::make_shared<std::vector<engine::Ref<Slot>>>();
  engine::Ref<engine::GameObject> movesCounter;
  // The last pass had nothing to do.
  bool stalled = false;
};
