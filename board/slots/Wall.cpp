/*
 * Turns wall flags from the extension records into severed slot links and border pieces. Setup
 * indexes the design, tests the straight sides of the live slots with IsWall, cuts links,
 * recomputes falls and passes the wall positions to the renderer.
 */
#include "board/slots/Wall.h"

#include <vector>

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/BorderRenderer.h"
#include "kit/Utils.h"

Wall::SlotsByPosition Wall::Index(const LevelDesign& design) {
  SlotsByPosition out;
  // The pointers lead into design.slots, so the index must not outlive the design. For a repeated
  // position the first slot is kept.
  for (const SlotSettings& s : design.slots) out.emplace(std::pair{s.position.x, s.position.y}, &s);
  return out;
}

Wall::WallCoord Wall::GetCoord(int2 coord, Side side, const SlotsByPosition& slots) {
  if (!Utils::IsStraight(side)) return {};
  const int2 other = coord + side;
  if (!slots.count({other.x, other.y})) return {};
  const bool vertical = side == Side::Right || side == Side::Left;
  // From (2, 3), Right and Top lead to records at (3, 3) and (2, 4); Left and Bottom stay at (2,
  // 3).
  const bool onOther = side == Side::Right || side == Side::Top;
  return {true, onOther ? other : coord, vertical};
}

bool Wall::IsWall(int2 coord, Side side, const SlotsByPosition& slots, LevelExtensionInfo& info) {
  const WallCoord where = GetCoord(coord, side, slots);
  if (!where.exists) return false;
  SlotExtension* record = info.Item(where.coord, false);
  if (!record) return false;
  const LevelParameter* flag = FindParameter(record->parameters, where.vertical ? vertKey : horizKey);
  return flag && flag->Bool();
}

void Wall::Setup(LevelExtensionInfo& setupInfo) {
  auto session = SessionInfo::current;
  if (!session || !session->design()) return;
  const SlotsByPosition slots = Index(*session->design());
  std::vector<int2> vertical, horizontal;
  std::vector<Slot*> board;
  for (auto& [pos, ref] : Slot::all)
    if (Slot* s = ref.get()) board.push_back(s);
  for (Slot* s : board) {
    for (Side side : Utils::straightSides) {
      if (!Slot::HasSlot(s->position + side) || !IsWall(s->position, side, slots, setupInfo)) continue;
      s->nearSlot.Set(side, nullptr);
      // Both neighbours find the same wall and cut their own link, but it is listed from one of
      // them, so it is drawn once.
      if (side == Side::Top) horizontal.push_back(s->position + Side::Top);
      if (side == Side::Left) vertical.push_back(s->position);
    }
  }
  // A separate pass, so falls are recomputed after the whole board's links are cut.
  for (Slot* s : board) s->CulculateFallingSlot();
  auto* drawer = GetComponent<BorderRenderer>();
  if (!drawer) drawer = gameObject()->AddComponent<BorderRenderer>();
  drawer->Rebuild(vertical, horizontal);
}
