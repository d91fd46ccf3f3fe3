#pragma once
// The puzzle-piece cutter: a picture cut into cols x rows interlocking pieces. Every inner edge
// gets a knob, a tab on one side and a blank on the other; border edges stay straight. The layout
// of tabs and blanks (the edge matrix) is drawn the first time and given back to the caller, who
// stores it: the same matrix gives the same pieces again.
//
// The draws come from a generator of the cutter's own, seeded by the caller; the game's shared
// generators are never touched, so the cut may also run off the main thread (it reads and writes
// nothing but its arguments).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/pixels/Picture.h"
#include "retention/puzzle/PuzzleElement.h"

class PuzzleGenerator {
 public:
  static constexpr int kMinCells = 2, kMaxCells = 35;

  struct PuzzleNote {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const PuzzleNote&) const = default;
  };

  // One note per piece, index y * cols + x, row 0 at the top of the picture.
  struct PuzzleMatrix {
    std::vector<PuzzleNote> notes;

    // {"notes":[{"top":..,"left":..,"bottom":..,"right":..},...]}
    std::string ToJson() const;
    // Nothing, with the reason in `error`, for a text that is not such an object.
    static std::optional<PuzzleMatrix> FromJson(const std::string& text, std::string* error = nullptr);
    bool operator==(const PuzzleMatrix&) const = default;
  };

  // The pieces, index y * cols + x; cols and rows are clamped to 2..35. When `matrix` does not hold
  // exactly cols x rows notes it is replaced by a new one drawn from `seed`. An empty picture or
  // knob gives no pieces and leaves the matrix alone.
  static std::vector<PuzzleElement> GenerateFragmentPieces(int cols, int rows, const engine::Picture& picture,
                                                           const engine::Picture& knob, PuzzleMatrix& matrix,
                                                           std::uint32_t seed);

  // Picture pixels per knob-picture pixel, across and down.
  static engine::Vector2 Ratio(int cols, int rows, const engine::Picture& picture, int baseSize);

  // The piece's picture: its block of `picture` (with the room its tabs need) masked by its
  // outline. A block reaching past the picture's edge repeats the edge pixels.
  static engine::Picture ExtractFromImage(const engine::Picture& picture, const PuzzleElement& piece, int x, int y,
                                          int baseSize, engine::Vector2 ratio);
};
