/*
 * Looks over a whole design for content that reads well but plays badly. Warnings collects
 * messages and goes on, while NoMovePossible gives a reason only when it finds no way at all to
 * move. Both only read the design, and the templates behind the content names come from the
 * registry.
 */
#include "board/design/DesignCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/goals/TimerGoal.h"
#include "kit/content/Content.h"
#include "kit/values/EnumText.h"

namespace DesignCheck {

namespace {

// How many of the physical colours the session maps (as SessionInfo::GetMask counts them).
int ColorsInPlay(const LevelDesign& d) {
  // The mask limits the count only when it is used. With a colour count of 5 and a mask of 4
  // entries the result is 4; with random colours or an empty mask it is 5, as long as there are
  // that many physical colours.
  const int base = int(ItemColorUtils::physiscalColors.size());
  if (d.randomizeColors || d.mask->empty()) return std::clamp(d.colorCount, 0, base);
  return std::min({d.colorCount, int(d.mask->size()), base});
}

}  // namespace

std::vector<std::string> Warnings(const LevelDesign& d) {
  std::vector<std::string> out;
  // all_of is true for an empty list, so a design without goals has to be ruled out first.
  const bool allTimers = !d.goals.empty() && std::all_of(d.goals.begin(), d.goals.end(), [](const LevelGoalInfo& g) {
    return dynamic_cast<const TimerGoal*>(g.goalTemplate.get()) != nullptr;
  });
  if (allTimers) out.push_back("the only goal is a timer: the level is won by lasting out the time");

  const int inPlay = ColorsInPlay(d);
  for (const auto& s : d.slots)
    for (const auto& c : s.content) {
      if (c.type != SlotContent::Type::Chip && c.type != SlotContent::Type::Block) continue;
      const LevelParameter* color = FindParameter(c.parameters, "color");
      if (!color || !ItemColorUtils::IsPhysicalColor(color->ItemColor)) continue;
      // Colours are numbered from 0, so with 4 in play the numbers 0 to 3 pass and 4 is reported.
      if (int(color->ItemColor) < inPlay) continue;
      out.push_back(
          fmt::format("slot {}: \"{}\" has the colour {} ({}), beyond the level's {} colours; it is played "
                      "as Red",
                      s.position.ToString(), c.name, ToString(color->ItemColor), int(color->ItemColor), inPlay));
    }

  if (!d.chipPhysic.empty() && !IChipPhysic::physics().count(d.chipPhysic))
    out.push_back(fmt::format("\"physic\" names no gravity: \"{}\"; the default gravity is used", d.chipPhysic));
  return out;
}

std::optional<std::string> NoMovePossible(const LevelDesign& d) {
  std::unordered_set<int2> positions;
  // All positions are gathered first, because a slot's neighbour may come later in the list.
  for (const auto& s : d.slots) positions.insert(s.position);
  for (const auto& s : d.slots) {
    // One pair of slots side by side settles it; slots that touch only at a corner do not count.
    for (int2 step : {int2(1, 0), int2(-1, 0), int2(0, 1), int2(0, -1)})
      if (positions.count(s.position + step)) return std::nullopt;
    // Anything but a plain chip (a bomb, a special piece) may be tappable on its own.
    for (const auto& c : s.content) {
      if (c.type != SlotContent::Type::Chip) continue;
      engine::GameObject* t = Content::GetTemplate(c.name);
      // An unknown template also counts as a possible move, so a design is refused only when every
      // chip on it is known to be a plain one.
      if (!t || !t->GetComponent<ICommonChip>()) return std::nullopt;
    }
  }
  return fmt::format("no move can ever be made: none of the {} slots touches another, so no group can form",
                     d.slots.size());
}

}  // namespace DesignCheck
