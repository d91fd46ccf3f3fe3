#pragma once
// Where a chip may fall. The session picks one physic per level by the design's name for it; the
// straight physic is the default: chips fall only along each slot's falling map. The realistic
// physic also lets chips slide diagonally past obstacles.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/session/PlayingMode.h"
#include "engine/Object.h"
#include "kit/values/Side.h"

class Slot;

// Mark of the default implementation among several of one kind.
class IDefault {
 public:
  virtual ~IDefault() = default;
};

class IChipPhysic {
 public:
  virtual ~IChipPhysic() = default;
  // Where the chip of `currentSlot` may fall now, or none.
  virtual Slot* GetFallingSlot(Slot* currentSlot) = 0;
  // Called once per board, after the slot maps are built.
  virtual void Initialize() {}
  // False only when GetFallingSlot(currentSlot) would surely find nothing and draw nothing from
  // the play stream: a chip at rest there need not ask. A physic that cannot tell says true.
  virtual bool MayFall(Slot* /*currentSlot*/) { return true; }

  // Every physic by its name ("Straight", "Realistic"); the instances are shared by all sessions.
  static std::map<std::string, std::unique_ptr<IChipPhysic>>& physics();
  // The physic marked IDefault (the straight one); else the first of the map.
  static IChipPhysic* defaultPhysic();
  // The physic of that name; the default for an unknown or empty name.
  static IChipPhysic* Get(const std::string& name);
  // The slot exists and holds neither a live chip nor a live block.
  static bool IsAvailableForFalling(Slot* slot);
  // The class name without "ChipPhysic", words apart: "Straight", "Realistic".
  static std::string GetName(const IChipPhysic* physic);
  // Some live chip is away from the centre of its slot.
  static bool IsAnyChipFalling();
};

class StraightChipPhysic : public IChipPhysic, public IDefault {
 public:
  Slot* GetFallingSlot(Slot* currentSlot) override;
  // Some slot of the falling map is free.
  bool MayFall(Slot* currentSlot) override;
};

class RealisticChipPhysic : public IChipPhysic {
 public:
  // The slots that chip generators fill by straight falling; rebuilt whenever gravity starts.
  std::vector<engine::Ref<Slot>> straightSlots;
  // Work lists of the search that builds straightSlots.
  std::vector<engine::Ref<Slot>> closed;
  std::vector<engine::Ref<Slot>> opened;

  Slot* GetFallingSlot(Slot* currentSlot) override;
  // Listens to the mode changes of the level.
  void Initialize() override;
  // On the start of Gravity: every slot fed straight by a generator goes into straightSlots.
  void OnStartFalling(PlayingMode mode);

 private:
  // Whether the chip of `slot` may slide into the diagonal k steps of 45 degrees off `direction`.
  bool CheckTarget(Slot* slot, bool locked, Side direction, int k, Slot*& target);
  bool IsStraightSlot(const Slot* slot) const;
  int listenerId = 0;
};
