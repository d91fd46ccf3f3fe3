#pragma once
// Contents that cover several cells at once. A big object is attached to every cell it covers and
// has one root cell, the one at shape offset (0, 0), through which hits are counted once.
#include <vector>

#include "engine/Math.h"
#include "kit/values/int2.h"

class Slot;
class ISlotContent;

class IBigObject {
 public:
  virtual ~IBigObject() = default;
  // Whether chips may lie under the object.
  virtual bool CanBigObjectContainChips() = 0;
  // The covered cells.
  virtual std::vector<Slot*> GetSlots() = 0;
  virtual void SetRootSlot(Slot* root) = 0;
  virtual Slot* GetRootSlot() = 0;
  // Places the object with its root at `slot`.
  virtual void BigSetup(Slot* slot, bool setupPos) = 0;
  // The covered cells relative to the root.
  virtual std::vector<int2> Shape() = 0;
  // The colour in which the level editor marks the object.
  virtual engine::Color GetEditorColor() = 0;
};

class BigObjectHelper {
 public:
  static constexpr const char* kNoSlot = "The big object is located in the place without slot";
  static constexpr const char* kNotCentered = "The shape is not centered. It must contain a zero coordinate";

  // (0, 0), (1, 0), (0, 1), (1, 1): a 2 x 2 square with the root at the bottom left.
  static std::vector<int2> DefaultShape();
  // Places a big object at `slot`; `slots` is the object's own list of covered cells. A shape
  // over a place without slot, or without offset (0, 0), is a design error and is logged.
  static void Setup(Slot* slot, std::vector<engine::Ref<Slot>>& slots, ISlotContent* obj);
  // The set-up of a big chip at `slot`: made its child (at local zero and unit scale when
  // `setupPos`, else keeping its world position so it falls into place), its slot, attached
  // there, then placed over the cells of its shape (Setup).
  static void SetupChip(ISlotContent* chip, Slot* slot, bool setupPos, std::vector<engine::Ref<Slot>>& slots);
  // The cells without those whose current content is a big object, followed by the root cells of
  // those objects, each once, in the order their cells first appeared.
  static std::vector<Slot*> ConvertListBigObject(const std::vector<Slot*>& slots);
  // The straight neighbours of the covered cells, without repeats and without the covered cells.
  static std::vector<engine::Ref<Slot>> HitterSlots(const std::vector<engine::Ref<Slot>>& slots);
};
