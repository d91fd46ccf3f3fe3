#pragma once
// The teleport: a slot modifier that sends a chip resting on it to its target slot while the
// board settles. It acts by itself every frame of Gravity: when its slot holds a chip and the
// target none, neither holds a block and no web pins the chip, it tries every `delay` seconds,
// and sends the chip once it has come to rest. A teleport whose "target" names no slot of the
// board removes itself when the board is built. While it holds a chip it can send, the board
// does not count as settled, so the chip has the time to come to rest and go.
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotModifier.h"
#include "content/contract/ContentDesignCheck.h"
#include "kit/values/int2.h"

class SlotSettings;

class Teleport : public ISlotModifier, public INeedToBeSetup, public IHoldsSettling, public IDesignChecked {
 public:
  // The entry marker (stays on the teleport's slot) and the exit marker (moved onto the target).
  engine::Ref<engine::GameObject> enter;
  engine::Ref<engine::GameObject> exit;
  engine::Ref<Slot> target;
  int2 target_postion;
  float lastTime = -10;
  float delay = 0.15f;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{engine::Field("enter", &Teleport::enter), engine::Field("exit", &Teleport::exit)});
  }

  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node xContent) override;
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  void Update() override;
  // The teleport has a chip to send: the board waits for it before it counts as settled.
  bool HoldsSettling() override;

  // Moves the chip into the target, unless the chip is gone or going, or the target holds a
  // chip or a block that cannot take one.
  static void TeleportChip(IChip* chip, Slot* target);

  static bool IsTagVisible(const SlotSettings& slot);
  // "target" must name a slot of the design other than the teleport's own.
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;
};
