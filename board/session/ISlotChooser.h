#pragma once
// What takes a slot tapped while the control is in its click mode: the aimed booster choosing
// its slot (rule/boosters/BoosterClicks).
class Slot;

class ISlotChooser {
 public:
  virtual ~ISlotChooser() = default;
  virtual void OnSlotChosen(Slot* slot) = 0;
};
