#include "board/goals/TimerGoal.h"

#include <fmt/format.h>

#include "board/design/LevelDesign.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"

void TimerGoal::SetInfo(LevelGoalInfo* info, SessionInfo* /*session*/) {
  if (info) time = info->Item("timer").Int();
  StartCoroutine(Clock(), "Timer");
}

engine::Routine TimerGoal::Clock() {
  co_await engine::Seconds(waitDelay);
  for (;;) {
    const bool failed = IsFailed();
    if (failed || IsComplete()) {
      if (!failed) {
        Control();
        // Met with the other goals, after a move: the rule checks the goals anyway. Met by its
        // time alone, no move asks for that check.
        if (time >= 1) co_return;
      }
      time = 0;
      // The rule takes the failure (or the played-out time) up in its goal check, asked for from Wait.
      auto ruleWaits = [] {
        SessionInfo* session = SessionInfo::current.get();
        LevelRule* rule = session ? session->rule.get() : nullptr;
        return rule && rule->GetMode() == PlayingMode::Wait;
      };
      while (!ruleWaits()) co_await engine::NextFrame();
      SessionInfo::current->rule->SetMode(PlayingMode::TargetChecking);
      co_return;
    }
    if (SessionInfo* session = SessionInfo::current.get(); session && session->isPlaying) {
      time -= 1;
      if (time <= 10)
        if (ContentSound* s = sound.get()) s->Play("TickTock");
      Control();
    }
    co_await engine::Seconds(waitDelay);
  }
}

bool TimerGoal::IsComplete() {
  if (complete) return true;
  if (!SessionInfo::current) return false;
  // The other timers do not count: each would wait for the other.
  bool alone = true;
  for (ILevelGoal* goal : SessionInfo::current->GetGoals()) {
    if (goal == this || dynamic_cast<TimerGoal*>(goal)) continue;
    alone = false;
    if (!goal->IsComplete()) return false;
  }
  // With nothing else to meet, the level is to last out the time (never won at its first look).
  if (alone && time >= 1) return false;
  complete = true;
  return true;
}

std::vector<TargetCounter*> TimerGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  TargetCounter* made = MakeCounter(counter.get());
  if (!made) return {};
  return {made};
}

std::vector<TargetCounter*> TimerGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* /*design*/,
                                                          LevelGoalInfo* info, PreviewType type) {
  return PreviewCounter(counter.get(), goal, TimerFormat(info ? info->Item("timer").Int() : 0), type);
}

void TimerGoal::ShowValue(TargetCounter* shown) {
  if (!shown) return;
  if (complete) shown->Complete();
  else shown->ShowValue(TimerFormat(time));
}

std::string TimerGoal::TimerFormat(int seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

void TimerGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo* info) {
  if (info && xml.attribute("timer")) info->Item("timer").SetInt(xml.attribute("timer").as_int());
}
