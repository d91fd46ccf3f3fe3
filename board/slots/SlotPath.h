#pragma once
// One cell's piece of a drawn character path: the arrow piece that joins the neighbour the path
// comes from with the neighbour it goes to. In a two-word piece the first word is the side the
// path comes from, the second the side it goes to; a one-word piece starts a path.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "kit/values/int2.h"

class Slot;

class SlotPath : public engine::Component {
 public:
  enum class Direct {
    LeftUp,
    LeftRight,
    LeftDown,
    UpRight,
    UpDown,
    UpLeft,
    RightDown,
    RightLeft,
    RightUp,
    DownLeft,
    DownUp,
    DownRight,
    Left,
    Up,
    Right,
    Down,
  };
  static constexpr int kDirectCount = 16;

  // The piece shown last.
  Direct direct = Direct::LeftUp;
  // One arrow piece for each Direct value, indexed by it.
  std::vector<engine::Ref<engine::GameObject>> DirectObjs;

  static auto Fields() { return std::tuple{engine::Field("DirectObjs", &SlotPath::DirectObjs)}; }

  // Makes the piece a child of the slot's object, at its centre.
  void AttachSlot(Slot* slot);
  // Shows the pieces for one cell of the path: from each previous slot (none or an empty list
  // for the first cell) to the next one.
  void DrawPath(Slot* slot, const std::vector<Slot*>& prevs, Slot* next);
  // Hides every piece.
  void Reset();

  // (0, 1) "Up", (1, 0) "Right", (0, -1) "Down", (-1, 0) "Left"; "" for any other offset.
  static std::string int2ToString(int2 offset);
  static const char* DirectName(Direct d);
  // The member of that name, ignoring case; none for a name that is no member.
  static std::optional<Direct> ParseDirect(const std::string& name);

 private:
  bool ShowPiece(const std::string& name);
};
