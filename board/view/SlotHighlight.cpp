/*
 * Runs a highlight as coroutines in one of two modes. Show first puts away earlier effect objects,
 * then either places one per slot and ends, or rebuilds the outline, plays its clip and starts a
 * watch that hides it after a move. `hidden` follows the outline mode; effect objects are tracked
 * by moving their references between the shown list and the pool.
 */
#include "board/view/SlotHighlight.h"

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/Templates.h"

void SlotHighlight::Initialize() {
  ILiveContent::Initialize();
  renderer = GetComponent<SlotRenderer>();
  animator = GetComponent<ContentAnimator>();
  listFxHl.clear();
  poolFxHl.clear();
}

std::vector<std::string> SlotHighlight::GetAnimationNames() { return {"Show", "Hide"}; }

engine::Routine SlotHighlight::Show(std::vector<int2> slots, bool createFxHl) {
  PoolListFxHl();
  if (createFxHl) {
    for (int2 p : slots) {
      if (Slot* s = Slot::HasSlot(p)) CreateFxHl(s->transform()->position());
      else engine::Log::Warn("SlotHighlight: no slot at {} to highlight", p.ToString());
    }
    co_return;
  }
  if (SlotRenderer* outline = renderer.get()) outline->Rebuild(slots);
  else engine::Log::Warn("SlotHighlight {}: no SlotRenderer to draw the outline", gameObject()->name);
  // Set before the clip is awaited, so a Hide that starts during the clip still does its work.
  hidden = false;
  if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait("Show");
  if (autohide) StartCoroutine(Autohide(), "Autohide");
}

engine::Routine SlotHighlight::Hide(bool kill) {
  if (!hidden) {
    if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait("Hide");
    // Emptied after the clip, so the outline stays visible while it plays.
    if (SlotRenderer* outline = renderer.get()) outline->Rebuild(std::vector<int2>{});
    hidden = true;
  }
  if (kill) Kill();
}

engine::Routine SlotHighlight::Autohide() {
  if (!SessionInfo::current) co_return;
  const int moves = SessionInfo::current->GetMovesCount();
  for (;;) {
    co_await engine::NextFrame();
    // With no session there is no count to compare, so the watch ends and leaves the outline
    // shown.
    if (!SessionInfo::current) co_return;
    if (SessionInfo::current->GetMovesCount() != moves) break;
  }
  co_await StartCoroutine(Hide(false), "Hide");
}

void SlotHighlight::HideAndKill() { StartCoroutine(Hide(true), "Hide"); }

void SlotHighlight::CreateFxHl(engine::Vector3 position) {
  engine::GameObject* fx = nullptr;
  // Pooled references can go dead, so they are dropped until a live one turns up; failing that, a
  // copy is made.
  while (!fx && !poolFxHl.empty()) {
    fx = poolFxHl.back().get();
    poolFxHl.pop_back();
  }
  if (!fx) {
    engine::GameObject* source = objFxHighLight.get();
    if (!source) {
      engine::Log::Warn("SlotHighlight {}: no effect object to copy", gameObject()->name);
      return;
    }
    fx = engine::TemplateLibrary::Instantiate(source, transform());
  }
  fx->transform()->SetPosition(position);
  fx->SetActive(true);
  listFxHl.emplace_back(fx);
}

void SlotHighlight::PoolListFxHl() {
  for (auto& ref : listFxHl)
    if (engine::GameObject* fx = ref.get()) {
      fx->SetActive(false);
      poolFxHl.push_back(ref);
    }
  listFxHl.clear();
}
