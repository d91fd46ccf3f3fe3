#pragma once
// One counter widget of the goal panel: the value a goal still wants, or a tick once the goal is
// met. Goals make their counters from their `counter` template and keep them up to date; the
// flying icons of collected pieces land on `nodeTarget`.
#include <string>

#include "board/ItemColor.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

class ILevelGoal;

class TargetCounter : public engine::Component {
 public:
  // The label with the value.
  engine::Ref<engine::Label> counter;
  // Where fly-in effects land.
  engine::Ref<engine::Transform> nodeTarget;
  // Shown when the goal is met.
  engine::Ref<engine::GameObject> tick;
  // The goal it shows.
  engine::Ref<ILevelGoal> mode;
  // Marked complete once.
  bool complete = false;
  // The value last shown.
  std::string value;

  // Counters shown by the panel, and those marked complete since it was filled.
  static inline int allTargetCount = 0;
  static inline int completedTarget = 0;

  static auto Fields() {
    return std::tuple{engine::Field("counter", &TargetCounter::counter),
                      engine::Field("nodeTarget", &TargetCounter::nodeTarget),
                      engine::Field("tick", &TargetCounter::tick)};
  }

  void SetGoal(ILevelGoal* goal);
  void ShowValue(const std::string& text);
  // The goal is met: the label goes, the tick shows.
  void Complete();
};

// The counter of one colour of the colour goal.
class TargetCounterColor : public TargetCounter {
 public:
  ItemColor _color = ItemColor::Unknown;

  ItemColor color() const { return _color; }
  void color(ItemColor value) { _color = value; }
};
