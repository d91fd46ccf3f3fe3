/*
 * Moves two edge markers after the played window of the current session. The level start event
 * launches a coroutine that fits the pictures to the board, snaps both edges into place and then
 * glides them each time the window changes; the level end event stops it and hides the edges.
 */
#include "board/view/DeepLevelEdges.h"

#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/content/Project.h"

namespace {

float SlotOffset() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  static const float fallback = Project().slot_offset;
  return fallback;
}

// The rows the edges belong on: the row above the played window, and its bottom row.
struct EdgeRows {
  float top = 0, bottom = 0;
};
// A window with rows 0 to 8 gives 9 for the top edge and 0 for the bottom one.
EdgeRows Rows(const ::area& active) { return {float(active.up() + 1), float(active.down())}; }

}  // namespace

void DeepLevelEdges::Initialize() {
  ILiveContent::Initialize();
  Project::onLevelStart.Add(this, [this] { OnLevelStart(); });
  Project::onLevelEnd.Add(this, [this] { OnLevelEnd(); });
}

void DeepLevelEdges::OnKill() {
  Project::onLevelStart.RemoveAll(this);
  Project::onLevelEnd.RemoveAll(this);
  ILiveContent::OnKill();
}

// Stopping the earlier routine first leaves a single one moving the edges.
void DeepLevelEdges::OnLevelStart() {
  StopCoroutine("DeepLevelEdges");
  StartCoroutine(Follow(), "DeepLevelEdges");
}

void DeepLevelEdges::OnLevelEnd() {
  StopCoroutine("DeepLevelEdges");
  for (engine::Transform* edge : {top.get(), bottom.get()})
    if (edge) edge->gameObject()->SetActive(false);
}

bool DeepLevelEdges::MoveEdge(engine::Transform* edge, float target, bool immediate) {
  // A missing edge counts as arrived, otherwise the glide loop in Follow would never end.
  if (!engine::IsPresent(edge)) return true;
  const engine::Vector3 now = edge->position();
  const engine::Vector3 goal(0, target * SlotOffset(), now.z);
  // A glide covers 0.15 of a slot in a frame of 1/60 second.
  if (immediate) edge->SetPosition(goal);
  else
    edge->SetPosition(
        engine::Vector3::MoveTowards(now, goal, kSlotsPerSecond * SlotOffset() * engine::Time::unscaledDeltaTime));
  return edge->position() == goal;
}

void DeepLevelEdges::FitToBoard() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session || !session->design()) return;
  const float width = float(session->design()->width()) * SlotOffset();
  for (engine::Transform* edge : {top.get(), bottom.get()}) {
    if (!edge) continue;
    for (auto* picture : edge->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
      picture->size.x = width;
      engine::Transform* at = picture->transform();
      // A picture on the edge object itself keeps its place, since MoveEdge sets that object's
      // position.
      if (at != edge) at->localPosition = engine::Vector3(width / 2, at->localPosition->y, at->localPosition->z);
    }
  }
}

engine::Routine DeepLevelEdges::Follow() {
  if (!SessionInfo::current) {
    engine::Log::Warn("DeepLevelEdges: no session to follow");
    co_return;
  }
  FitToBoard();
  ::area shown = SessionInfo::current->activeArea();
  EdgeRows rows = Rows(shown);
  MoveEdge(top.get(), rows.top, true);
  MoveEdge(bottom.get(), rows.bottom, true);
  for (;;) {
    co_await engine::Until([&shown] { return !SessionInfo::current || SessionInfo::current->activeArea() != shown; });
    if (!SessionInfo::current) co_return;
    // Stored before the glide, so a window that moves again meanwhile differs from it and starts
    // another glide as soon as this one ends.
    shown = SessionInfo::current->activeArea();
    rows = Rows(shown);
    for (;;) {
      // Two separate calls, because joining them with && would hold the bottom edge back until the
      // top one had arrived.
      const bool topThere = MoveEdge(top.get(), rows.top, false);
      const bool bottomThere = MoveEdge(bottom.get(), rows.bottom, false);
      if (topThere && bottomThere) break;
      co_await engine::NextFrame();
    }
  }
}
