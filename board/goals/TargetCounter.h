#pragma once
// One counter widget of the goal panel: the value a goal still wants, or a tick once the goal is
// met. Goals make their counters from their `counter` template and keep them up to date; the
// flying icons of collected pieces land on `nodeTarget`.
#include <functional>
#include <string>
#include <vector>

#include "board/contents/ItemColor.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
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

  virtual std::vector<std::string> GetAnimationNames() { return {"Complete"}; }
  // Called as the counter starts, before Show; nothing here.
  virtual void Enable() {}
  // The label and the landing node show, the node popping in from zero to 1.4 times its scale
  // and back.
  virtual void Show();

  void SetGoal(ILevelGoal* goal);
  void ShowValue(const std::string& text);
  // The goal is met: the label goes, the tick shows.
  void Complete();
  // The counter starts: label, tick and landing node hidden, then Enable and Show.
  void OnStart();
};

// The counter of one colour of the colour goal: its icon shows the colour's chip.
class TargetCounterColor : public TargetCounter {
 public:
  ItemColor _color = ItemColor::Unknown;
  engine::Ref<engine::Image> icon;
  // One sprite per physical colour, by the colour's value (0 to 5).
  std::vector<std::string> sprites;

  static auto Fields() {
    return std::tuple_cat(TargetCounter::Fields(), std::tuple{engine::Field("icon", &TargetCounterColor::icon),
                                                              engine::Field("sprites", &TargetCounterColor::sprites)});
  }

  ItemColor color() const { return _color; }
  void color(ItemColor value);

  // The icon waits until the counter has popped in.
  void Enable() override;
  void Show() override;
};
