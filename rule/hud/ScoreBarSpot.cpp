/*
 * Compares the running session with the one last handled each frame, and acts only on a new one
 * that has a design: it builds the gauge from its template if none stands yet, otherwise it
 * switches the standing one off and on.
 */
#include "rule/hud/ScoreBarSpot.h"

#include <utility>

#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "rule/hud/ScoreBar.h"

void ScoreBarSpot::Update() {
  const std::shared_ptr<SessionInfo>& session = SessionInfo::current;
  if (!session || !session->design() || placedFor_.lock() == session) return;
  // Recorded before the template is fetched, so a missing template is not looked up again until
  // another session comes.
  placedFor_ = session;
  if (engine::GameObject* bar = bar_.get()) {
    // A new session in the same scene: the gauge reads it again.
    bar->SetActive(false);
    bar->SetActive(true);
    return;
  }
  engine::GameObject* bar = Content::GetItem(barTemplate);
  if (!bar) {
    if (!std::exchange(warned_, true)) engine::Log::Error("ScoreBarSpot: there is no template {}", barTemplate);
    return;
  }
  bar->transform()->SetParent(transform()->parent(), false);
  if (auto* r = bar->GetComponent<engine::UIRect>())
    if (const auto* at = GetComponent<engine::UIRect>()) r->anchoredPosition = at->anchoredPosition;
  bar_ = bar;
}

ScoreBar* ScoreBarSpot::bar() const {
  engine::GameObject* go = bar_.get();
  return go ? go->GetComponentInChildren<ScoreBar>(true) : nullptr;
}
