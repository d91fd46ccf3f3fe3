/*
 * Moves a pointer sprite along a path of board slots, lap after lap, until it is hidden. Show
 * stores the path and starts Animation, which awaits one WalkTo for each leg, and with autohide
 * also starts a watch on the session's move count. Hide is the common end, reached from that watch
 * or from an empty path, and it stops the walk and clears slots.
 */
#include "scripts/presenters/DialogueHelper.h"

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"

namespace {

constexpr float kAtTarget = 0.00001f;

Slot* SlotAt(int2 position) {
  const auto it = Slot::all.find(position);
  Slot* slot = it == Slot::all.end() ? nullptr : it->second.get();
  if (!slot) engine::Log::Warn("DialogueHelper: no slot at {}; the walk passes it by", position.ToString());
  return slot;
}

}  // namespace

void DialogueHelper::Initialize() {
  ILiveContent::Initialize();
  renderer = GetComponent<engine::SpriteRenderer>();
}

engine::Routine DialogueHelper::Show(std::vector<int2> path) {
  slots = std::move(path);
  walk_ = StartCoroutine(Animation(), "Walk");
  if (autohide) StartCoroutine(Autohide(), "Autohide");
  co_return;
}

engine::Routine DialogueHelper::WalkTo(int2 position) {
  Slot* slot = SlotAt(position);
  if (!slot) co_return;
  engine::Ref<Slot> target = slot;
  for (;;) {
    Slot* s = target.get();
    if (!s) co_return;
    // Read afresh every frame, so the pointer follows a slot that moves and the walk ends if the
    // slot goes away.
    const engine::Vector3 to = s->transform()->position();
    const engine::Vector3 at = transform()->position();
    if (engine::Vector3::Distance(at, to) < kAtTarget) co_return;
    // Scaled by the frame time: at 2 units a second, a frame of 0.02 seconds allows a step of
    // 0.04.
    transform()->SetPosition(engine::Vector3::MoveTowards(at, to, kSpeed * engine::Time::deltaTime));
    co_await engine::NextFrame();
  }
}

engine::Routine DialogueHelper::Animation() {
  if (engine::SpriteRenderer* r = renderer.get()) r->SetEnabled(false);
  co_await engine::Seconds(0.1);
  if (engine::SpriteRenderer* r = renderer.get()) r->SetEnabled(true);
  for (;;) {
    if (slots.empty()) {
      co_await StartCoroutine(Hide(), "Hide");
      co_return;
    }
    // A lap works on its own copy, so a change to slots takes effect only at the next lap and
    // cannot upset the indexes here.
    const std::vector<int2> path = slots;
    // In Loop mode this is the jump from the last slot back to the first.
    if (Slot* first = SlotAt(path.front())) transform()->SetPosition(first->transform()->position());
    for (size_t i = 1; i < path.size(); ++i) co_await StartCoroutine(WalkTo(path[i]), "WalkTo");
    if (loopingMode == LoopingMode::PingPong && path.size() > 1) {
      // Starts at the slot before the last: for three slots it visits index 1, then 0.
      for (size_t i = path.size() - 1; i-- > 0;) co_await StartCoroutine(WalkTo(path[i]), "WalkTo");
    } else if (loopingMode == LoopingMode::Circle) {
      co_await StartCoroutine(WalkTo(path.front()), "WalkTo");
    }
    // A lap with a single slot, or with none found, may end without any wait; this frame keeps the
    // loop from spinning for ever.
    co_await engine::NextFrame();
  }
}

engine::Routine DialogueHelper::Autohide() {
  SessionInfo* session = SessionInfo::current.get();
  const int moves = session ? session->GetMovesCount() : 0;
  for (;;) {
    session = SessionInfo::current.get();
    if (!session) co_return;
    // Any difference from the count at the start counts as a move. If the session goes first, the
    // watch ends without hiding the pointer.
    if (session->GetMovesCount() != moves) break;
    co_await engine::NextFrame();
  }
  co_await StartCoroutine(Hide(), "Hide");
}

engine::Routine DialogueHelper::Hide() {
  if (engine::SpriteRenderer* r = renderer.get()) r->SetEnabled(false);
  // WalkTo runs as a coroutine of its own beside Animation, so both are stopped here.
  StopCoroutine("WalkTo");
  StopCoroutine(walk_);
  slots.clear();
  co_return;
}
