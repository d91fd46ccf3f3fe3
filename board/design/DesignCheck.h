#pragma once
// Checks of a design that read well but would play badly: what `validate` warns about, and the
// one it refuses (a board on which no move can ever be made). The reader's own checks
// (LevelDesign, DesignLimits) come first; these need the whole design.
#include <optional>
#include <string>
#include <vector>

class LevelDesign;

namespace DesignCheck {

// A timer as the only goal, a chip colour beyond the level's colours (played as red), a gravity
// name that names none (the default is used). One line each.
std::vector<std::string> Warnings(const LevelDesign& design);

// Why no move can ever be made on the design, or nothing: no two slots touch, so no group can
// form, and nothing on the board can be tapped on its own.
std::optional<std::string> NoMovePossible(const LevelDesign& design);

}  // namespace DesignCheck
