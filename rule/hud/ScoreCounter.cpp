/*
 * Polls the session's move count into a label, whose last text stays without a session.
 */
#include "rule/hud/ScoreCounter.h"

#include <string>

#include "board/session/SessionInfo.h"

void ScoreCounter::Update() {
  auto session = SessionInfo::current;
  engine::Label* label = txtMoves.get();
  if (!session || !label) return;
  label->text = std::to_string(session->GetMovesCount());
}
