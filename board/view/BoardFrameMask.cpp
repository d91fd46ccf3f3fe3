#include "board/view/BoardFrameMask.h"

#include <algorithm>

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
  // A deep level's edges glide after the window when it moves: the frame glides with them.
  for (DeepLevelEdges* edges : ILiveContent::GetAll<DeepLevelEdges>()) {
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
  for (SpriteMask* m : {p, b}) m->transform()->SetPosition(centre);
  p->size = size;
  b->size = {size.x + 2 * kBorder * s, size.y + 2 * kBorder * s};
}
