#pragma once
// The smart colour generator as the board's generators ask it: the colour the next chip made at a
// generator should take. The rule layer's generator answers; with none installed the colour is
// left to the chip.
#include <optional>
#include <vector>

#include "board/contents/ItemColor.h"
#include "kit/values/int2.h"

class IColorPredictor {
 public:
  virtual ~IColorPredictor() = default;
  // For a generator position, the move and combine counts it looks at, the colours a goal still
  // needs (or none) and the percent given to each goal colour; Unknown leaves the colour open.
  virtual ItemColor PredictNextSlots(int2 generatorPos, int moveCount, int combineCount,
                                     const std::optional<std::vector<ItemColor>>& targetColors,
                                     int targetColorPercent) = 0;

  static IColorPredictor* Current();
  static void Use(IColorPredictor* predictor);
};
