#pragma once
// The level extension that puts walls between slots: a "v" flag on a slot record is a wall on
// that slot's left side, an "h" flag one below it. Setup cuts each wall out of the slots' links
// and hands the pieces to the BorderRenderer on the wall object, which draws them.
#include <map>
#include <utility>

#include "board/design/ILevelExtension.h"
#include "kit/values/Side.h"
#include "kit/values/int2.h"

class SlotSettings;

class Wall : public ILevelExtension {
 public:
  static constexpr const char* vertKey = "v";
  static constexpr const char* horizKey = "h";

  // The design's slot settings by position.
  using SlotsByPosition = std::map<std::pair<int, int>, const SlotSettings*>;

  struct WallCoord {
    bool exists = false;
    int2 coord;
    bool vertical = false;
  };

  // Where the wall between `coord` and its neighbour at `side` is recorded: on the right-hand
  // slot for a vertical wall, on the upper slot for a horizontal one. None for a side that is not
  // straight or when the design has no slot at coord + side.
  static WallCoord GetCoord(int2 coord, Side side, const SlotsByPosition& slots);
  static bool IsWall(int2 coord, Side side, const SlotsByPosition& slots, LevelExtensionInfo& info);
  static SlotsByPosition Index(const LevelDesign& design);

  void Setup(LevelExtensionInfo& info) override;
};
