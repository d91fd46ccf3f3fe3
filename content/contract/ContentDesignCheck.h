#pragma once
// What a level design can get wrong about its board contents, found before the level is played
// (`morvi-sim validate`, beside the board's own checks of a design). A content class that reads
// level keys implements IDesignChecked on its template; the check visits every placed record,
// finds its template by name and asks it.
#include <string>
#include <vector>

#include "board/contents/ItemColor.h"
#include "kit/values/int2.h"

class LevelDesign;
class SlotSettings;
class SlotContent;

struct DesignNote {
  bool warning = false;  // a warning leaves the design playable; anything else is a fault
  int2 position;
  std::string text;
};

// One placed record.
struct DesignPlace {
  const SlotSettings& slot;
  const SlotContent& record;
  // The whole design, for checks that look at other slots.
  const LevelDesign* design = nullptr;
  // The level's number of chip colours, and whether this is the design's first record of its name
  // (for what is said once per design).
  int colors = 6;
  bool first = true;

  // "<name> at (x, y)".
  std::string Where() const;
  void Fault(std::vector<DesignNote>& notes, const std::string& text) const;
  void Warn(std::vector<DesignNote>& notes, const std::string& text) const;

  // "layer" outside [min, max].
  void LayerIn(int min, int max, std::vector<DesignNote>& notes) const;
  // "color" Uncolored (warning: no match opens it, only bombs and boosters). Unknown lets the
  // level draw one of its colours; a colour beyond the level's colours is played as red and a
  // value that is no colour is refused when the design is read (the board's own checks).
  void ColorKey(std::vector<DesignNote>& notes) const;
  // "direction" none of -1, 0, 2, 4, 6.
  void Direction(std::vector<DesignNote>& notes) const;
  // A cover on a slot that holds no chip and no block: no hit ever reaches it.
  void Covers(std::vector<DesignNote>& notes) const;
};

class IDesignChecked {
 public:
  virtual ~IDesignChecked() = default;
  virtual void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) = 0;
};

namespace ContentDesignCheck {
// Every note on the placed contents of a design as written (before a session maps its colours),
// in slot order, then the big objects' at their root slots.
std::vector<DesignNote> Check(const LevelDesign& design);
}  // namespace ContentDesignCheck
