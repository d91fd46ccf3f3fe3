#pragma once
// The level extension that gives slots their own gravity directions: a slot record's flags
// "Right", "Top", "Left" and "Bottom" name the sides its chip falls to. Slots without a record
// get no direction, so their chips never move by gravity.
#include "board/design/ILevelExtension.h"

class AntiGravitation : public ILevelExtension {
 public:
  void Setup(LevelExtensionInfo& info) override;
};
