#pragma once
// An item shown inside a big block (the things a chest or big box releases).
#include "board/contents/ISlotContent.h"

class IBigBlockItem : public ISlotContent {
 public:
  // Announces the item to the goals, hides it and plays its destroying effect (a new one).
  virtual engine::Routine Destroying();
};

class IBigBlockColorItem : public IBigBlockItem {
 public:
  ItemColor color = ItemColor::Unknown;
  // Stores the colour and tints every sprite colour switcher under the item.
  virtual void SetColor(ItemColor value);
};
