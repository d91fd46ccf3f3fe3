#include "board/view/BoardFrameMask.h"

#include <algorithm>

#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/view/DeepLevelEdges.h"
#include "kit/content/ILiveContent.h"
#include "kit/content/Project.h"

using engine::GameObject;
using engine::SpriteMask;

BoardFrameMask* BoardFrameMask::Create() {
  GameObject* go = GameObject::Create("BoardFrameMask");
  auto* mask = go->AddComponent<BoardFrameMask>();
  auto* pieces = GameObject::Create("Pieces", go->transform())->AddComponent<SpriteMask>();
  pieces->layers = {"Chips"};
  auto* board = GameObject::Create("Board", go->transform())->AddComponent<SpriteMask>();
  board->layers = {"Board"};
  mask->pieces = pieces;
  mask->board = board;
  return mask;
}

void BoardFrameMask::LateUpdate() {
  SpriteMask* p = pieces.get();
  SpriteMask* b = board.get();
  if (!p || !b) return;
  const SessionInfo* session = SessionInfo::current.get();
  if (!session || !session->design()) {
    // No level: nothing to keep in.
    p->size = b->size = {0, 0};
    return;
  }
  const float s = Project::HasMain() ? Project::main()->slot_offset : 1.f;
  const ::area& window = session->activeArea();
  // A slot's cell is one slot size wide with the slot at its centre, so cell (x, y) spans
  // x * s to (x + 1) * s.
  float bottom = float(window.down()) * s;
  float top = float(window.up() + 1) * s;
  // A deep level's edges glide after the window when it moves: the frame glides with them. Only
  // a deep level has edges, and looking for them scans every live content, so a flat level
  // does not look.
  for (DeepLevelEdges* edges :
       session->design()->deep ? ILiveContent::GetAll<DeepLevelEdges>() : std::vector<DeepLevelEdges*>()) {
    engine::Transform* up = edges->top.get();
    engine::Transform* down = edges->bottom.get();
    if (!up || !down || !up->gameObject()->activeSelf()) continue;
    top = up->position().y;
    bottom = down->position().y;
    break;
  }
  const float left = float(window.left()) * s;
  const float right = float(window.right() + 1) * s;
  const engine::Vector3 centre((left + right) / 2, (bottom + top) / 2, 0);
  const engine::Vector2 size(std::max(0.f, right - left), std::max(0.f, top - bottom));
  p->transform()->SetPosition(centre);
  p->size = size;
  // The board's pictures keep their border where the board ends, but stop at a deep level's
  // edge beyond which more rows lie: those rows do not show, not even a strip of them.
  const LevelDesign& design = *session->design();
  const bool rowsBelow = design.deep && window.down() > 0;
  const bool rowsAbove = design.deep && window.up() < design.deepHeight - 1;
  const float border = kBorder * s;
  const float low = bottom - (rowsBelow ? 0 : border), high = top + (rowsAbove ? 0 : border);
  b->transform()->SetPosition({centre.x, (low + high) / 2, 0});
  b->size = {size.x + 2 * border, std::max(0.f, high - low)};
}
