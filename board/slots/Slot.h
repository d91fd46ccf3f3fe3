#pragma once
// One cell of the board: its grid position, its neighbours, where its chip falls, and the contents
// that occupy it (at most one block, at most one chip, any number of modifiers). The static maps
// are the board itself. A slot dispatches hits to its contents in a fixed order of precedence,
// reports the colour matching sees, shows press and highlight feedback and takes the gravity step.
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/HitContext.h"
#include "board/contents/ItemColor.h"
#include "board/contents/RestWatchers.h"
#include "board/slots/BoardMap.h"
#include "board/view/SetSpriteColor.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/Side.h"
#include "kit/values/int2.h"

class Slot;
class ISlotContent;
class IChip;
class IBlock;
class ISlotModifier;

using SlotMap = BoardMap<int2, engine::Ref<Slot>>;
using SideSlotMap = BoardMap<Side, engine::Ref<Slot>>;

class Slot : public ILiveContent, public IAnimated {
 public:
  // Every slot of the board by position, in the order the field construction added them.
  static inline SlotMap all;
  // The slots inside the session's active area, in the order of `all`.
  static inline SlotMap allActive;
  // The positions the player may tap: none means every slot, an empty list none.
  static inline std::optional<std::vector<int2>> interactive = std::vector<int2>{};
  // Counts the changes of the links between slots and of the active set: linking the board,
  // recomputing the active slots and recomputing a slot's falling targets (which follows every
  // cut link) raise it. A search that keeps its own copy of the links compares it.
  static inline unsigned linksVersion = 0;

  // The sprite tinted when the slot is highlighted.
  engine::Ref<SetSpriteColor> highlight;
  int2 position;
  SideSlotMap nearSlot;          // the eight sides, plus Null
  SideSlotMap nearStraightSlot;  // Right, Top, Left, Bottom, plus Null
  SideSlotMap nearNgangSlot;     // Right, Left, plus Null
  SideSlotMap nearDocSlot;       // Top, Bottom, plus Null
  engine::Ref<ContentAnimator> animator;
  bool isPressed = false;
  engine::Ref<Slot> slot;
  // Gravity directions and, for each, the slot a chip falls into (none when there is none);
  // written through SetFalling, ClearFalling and CulculateFallingSlot.
  const SideSlotMap& falling = falling_;
  // Written through SetGravity.
  const bool& gravity = gravity_;
  // The slot chosen by the last gravity step.
  engine::Ref<Slot> targetSlot;
  // The contents besides the chip, and the active flag: declared last, next to the chip, as the
  // searches over the board read these of every slot.
  const engine::Ref<IBlock>& block = block_;  // written by AttachContent and DetachContent
  std::vector<engine::Ref<ISlotModifier>> modifiers;
  bool isActiveSlot = false;

  static auto Fields() { return std::tuple{engine::Field("highlight", &Slot::highlight)}; }

  Slot();

  // The chip in the slot, or none.
  IChip* chip() const { return _chip.get(); }
  // Moves a chip here (none: the slot lets its chip go).
  void chip(IChip* value);

  // Live-content hook.
  void Initialize() override;
  // Links every slot of `all` once the field construction has created them.
  static void InitializeAll();
  static void CalculateActiveSlots();
  void CulculateFallingSlot();
  // Adds a gravity direction (or sets its target); removes every direction.
  void SetFalling(Side side, Slot* target);
  void ClearFalling();
  void SetGravity(bool on);

  // The chips at rest that asked about this slot: woken when its chip, block, gravity or falling
  // map change and when its destruction is asked for.
  RestWatchers restWatchers;
  void OnDestroyAsked() override { restWatchers.Wake(); }

  int x() const { return position.x; }
  int y() const { return position.y; }
  // The neighbour on a side; none for a missing neighbour and for Null.
  Slot* operator[](Side side) const;
  static Slot* HasSlot(int2 position);
  static Slot* HasSlot(int x, int y) { return HasSlot(int2(x, y)); }
  static bool IsInteractive(const Slot* slot);

  // The block, the chip (each if alive), then the modifiers in list order.
  std::vector<ISlotContent*> Content() const;
  // The block if alive, else the chip if alive, else the first modifier.
  ISlotContent* GetCurrentContent() const;
  // The run-time type of the block if alive, else of the chip if alive; none otherwise.
  const std::type_info* GetCurrentType() const;
  // The colour matching sees.
  ItemColor color() const;
  bool CheckModifier(const std::function<bool(ISlotModifier*)>& condition) const;
  ISlotModifier* GetModifier(const std::function<bool(ISlotModifier*)>& condition) const;
  std::vector<std::string> GetAnimationNames() override;

  // Stores the reference by kind (chip, block or modifier); touches nothing else.
  void AttachContent(ISlotContent* item);
  void DetachContent(ISlotContent* item);

  // Hits the slot's contents in order of precedence; returns the points.
  int Hit(HitContextPtr context);
  // Hits the slot and shows the points at its position in its colour.
  void HitAndScore(HitContextPtr context);
  void HitAndScore() { HitAndScore(nullptr); }

  void OnPress();
  void OnUnpress();
  void Highlight();
  void Unlight();
  void Repaint(ItemColor color);
  void SetSpriteMask(const std::string& /*sprite*/) {}
  void ActiveMask(bool /*active*/) {}

  // Writes the slot and its single-slot contents into a saved-session element; true when a big
  // object lies on the slot too (the session writes those on their own).
  bool Serialize(pugi::xml_node xml);

  // The gravity step of the chip in this slot; true when the chip was handed on.
  bool GravityReaction();
  // False only when GravityReaction() would surely give false and change nothing (a resting chip
  // here need not ask it this fixed step); cheap. It is false when either part below is true.
  bool GravityMayMove();
  // What holds every chip: no playing session with a physic, the rule not in the gravity mode,
  // gravity locked.
  static bool GravityHeldEverywhere();
  // What holds this slot's chip whatever the above (given the session's physic): the slot takes
  // no part in gravity, holds no live chip or a block, or the physic has nowhere to send it.
  bool GravityHeldHere();

 private:
  engine::Ref<IChip> _chip;
  engine::Ref<IBlock> block_;
  SideSlotMap falling_;
  bool gravity_ = true;
};
