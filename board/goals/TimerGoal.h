#pragma once
// A time limit: "timer" seconds, counted down once a second while the level is played. The goal
// is met once every other goal of the level is, and fails when the time has run out first; a
// timer that is the level's only goal is met when its time has been played out. The
// failure is taken up by the rule's next goal check, asked for once the rule waits for a tap.
#include "board/contents/ContentInterfaces.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "engine/Routine.h"

class TimerGoal : public ILevelGoal, public ISounded {
 public:
  engine::Ref<TargetCounter> counter;
  // Seconds left.
  int time = 0;
  bool complete = false;
  float waitDelay = 1;

  static auto Fields() { return std::tuple{engine::Field("counter", &TimerGoal::counter)}; }

  // Reads "timer" and starts the clock.
  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  bool IsComplete() override;
  bool IsFailed() override { return !complete && time < 1 && !IsComplete(); }
  Event<>* GetControlEvent() override { return nullptr; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  void ShowValue(TargetCounter* shown) override;
  int GetAssess(Slot* /*slot*/) override { return 0; }
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("timer") = time; }
  void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) override;
  std::vector<std::string> GetSoundNames() override { return {"TickTock"}; }

  // Whole minutes, ":", seconds with two digits: 65 reads "1:05".
  static std::string TimerFormat(int seconds);

 private:
  engine::Routine Clock();
};
