#pragma once
// The river conveyor: a slot modifier with a direction. Rivers that form a closed loop, every
// cell carrying a chip and none under a block, turn by one cell after each spent move: every
// chip rides to the next river of the loop together with its boat (RiverReaction, a Move
// reaction of priority 0). A river never takes a hit and is never destroyed.
//
// The saved session writes `direction` as the side's name ("Right", "Top", ...), where every
// other content writes integers; that is the stored format and stays so.
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotModifier.h"
#include "board/contents/Reaction.h"
#include "content/contract/ContentReaction.h"
#include "content/contract/ContentDesignCheck.h"
#include "kit/values/Side.h"

class SlotRenderer;
class SlotSettings;

class River : public ISlotModifier, public INeedToBeSetup, public IDesignChecked {
 public:
  // The side towards which the river carries.
  Side moveDirection = Side::Null;
  // Template of the outline drawn under all rivers of the board (may be empty: no outline).
  std::string slotRenderer;
  // The one outline of the board's rivers, made at the first set-up of a level.
  static inline engine::Ref<SlotRenderer> renderer;
  // The river's boat, or none while it has none.
  engine::Ref<engine::GameObject> boat;
  // The arrow of the look, turned to the direction at set-up (may be none).
  engine::Ref<engine::GameObject> arrow;
  // The river this one carries into, looked up once.
  engine::Ref<River> target;
  // The chip and the boat carried during a turn.
  engine::Ref<IChip> chip;
  engine::Ref<engine::GameObject> zboat;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{engine::Field("slotRenderer", &River::slotRenderer),
                                     engine::Field("boat", &River::boat), engine::Field("arrow", &River::arrow)});
  }

  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node xContent) override;
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  std::vector<std::string> GetSoundNames() override { return {"Splash"}; }

  // The river carried into; none while this river or the target lies under a block.
  River* GetTarget();
  // Takes the chip off the slot (and the boat off the river) for a turn.
  void GetReady();
  // Places the carried chip and boat at fraction t of the way to the target; at 1 they arrive.
  void Swim(float t);

  static bool IsTagVisible(const SlotSettings& slot);
  // "direction" must be a straight side, and no two rivers may point at one river: a lead-in
  // river would then send its chip into a loop's cell together with the loop's own chip.
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;

 private:
  bool targetLooked = false;
};

class RiverReaction : public ContentReaction<River> {
 public:
  // Seconds a chip takes from one river to the next.
  static constexpr float kSwimTime = 0.3f;

  int GetPriority() override { return 0; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;

  // The rivers that turn now, in the live list's order: those of closed loops whose every river
  // carries a chip and lies under no block.
  static std::vector<River*> MovingRivers();
};

// Builds the shared outline of one kind of slot modifier (rivers, water) from its template, under
// the board's folder, over every design slot holding a record of `name`.
void BuildModifierOutline(engine::Ref<SlotRenderer>& renderer, const std::string& templ, const std::string& name);
