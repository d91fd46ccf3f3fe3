#pragma once
// The interfaces that board contents carry and that the rest of the game tests for
// (dynamic_cast). Marker interfaces have no members.
#include <string>
#include <vector>

#include "board/contents/ItemColor.h"
#include "engine/Routine.h"

class Slot;
class SlotContent;
class SlotSettings;
class LevelDesign;
class ILevelGoal;

// Hit points as layers: the base hit removes one layer per hit.
class ILayered {
 public:
  virtual ~ILayered() = default;
  virtual int GetLayerCount() = 0;
  virtual int layer() const = 0;
  virtual void layer(int value) = 0;
  virtual void OnChangeLayer(int layer) = 0;
  virtual int destroyLayerReward() = 0;
};

// Coloured content: matching, goals and painting read and write its colour.
class IColored {
 public:
  virtual ~IColored() = default;
  virtual ItemColor color() const = 0;
  virtual void color(ItemColor value) = 0;
};

// Content that can be destroyed; without it a hit never destroys. (Its destroying flag is the
// content's own `destroying`.)
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual engine::Routine Destroying() = 0;
  virtual int destroyReward() = 0;
};

// The plain chip; bombs, hints and boosters look for it.
class ICommonChip {
 public:
  virtual ~ICommonChip() = default;
};
// Chips the shuffle may move.
class IShuffled {
 public:
  virtual ~IShuffled() = default;
};
// Tapping plays "Press" and nothing else.
class ICanNotTouch {
 public:
  virtual ~ICanNotTouch() = default;
};
// Never joins a tapped group.
class ICanNotMerge {
 public:
  virtual ~ICanNotMerge() = default;
};
// Characters; they never fall.
class ICharacterChip {
 public:
  virtual ~ICharacterChip() = default;
};

// A modifier that holds the chip of its slot in place.
class IBlockFalling {
 public:
  virtual ~IBlockFalling() = default;
  virtual void BlockFalling() = 0;
  virtual void ReleaseFalling() = 0;
};

// Content with a move of its own still to make on a board that has stopped falling (a teleport
// holding a chip for its empty target): the board does not count as settled while it answers
// true.
class IHoldsSettling {
 public:
  virtual ~IHoldsSettling() = default;
  virtual bool HoldsSettling() = 0;
};

// The main chip and the default generator of a new level slot.
class IDefaultSlotContent {
 public:
  virtual ~IDefaultSlotContent() = default;
  virtual bool CanBeSetInNewSlot(LevelDesign* design, SlotSettings* slot) = 0;
};

// Set-up from a level content record (field construction) or without one (made during play).
class INeedToBeSetup {
 public:
  virtual ~INeedToBeSetup() = default;
  virtual void OnSetupByContentInfo(Slot* slot, SlotContent* info) = 0;
  virtual void OnSetup(Slot* slot) = 0;
};

// Offered by the booster bar only when a goal of the level is compatible.
class IGoalExclusive {
 public:
  virtual ~IGoalExclusive() = default;
  virtual bool IsCompatibleWithGoal(ILevelGoal* goal) = 0;
};

// Chip kinds that generators may create.
class IGenerated {
 public:
  virtual ~IGenerated() = default;
};
class IGeneratedWithProbability {
 public:
  virtual ~IGeneratedWithProbability() = default;
};
class IGeneratedWithCondition {
 public:
  virtual ~IGeneratedWithCondition() = default;
  virtual bool GenerationCondition() = 0;
};

// The names the object's sound and clip components are expected to hold.
class ISounded {
 public:
  virtual ~ISounded() = default;
  virtual std::vector<std::string> GetSoundNames() = 0;
};
class IAnimated {
 public:
  virtual ~IAnimated() = default;
  virtual std::vector<std::string> GetAnimationNames() = 0;
};
