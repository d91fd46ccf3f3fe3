#pragma once
// One button of the booster bar: the booster's icon, the owned count (or the empty-count look),
// the lock below the unlock level; a tap queues or dequeues the booster, or offers to buy it.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "rule/boosters/IBooster.h"

class BoosterButton : public engine::Component {
 public:
  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> counterObject;
  engine::Ref<engine::Label> counter;
  engine::Ref<engine::GameObject> nullCounter;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> lockObject;
  engine::Ref<engine::GameObject> btnClick;
  engine::Ref<IBooster> boosterTemplate;

  static auto Fields() {
    return std::tuple{engine::Field("counterObject", &BoosterButton::counterObject),
                      engine::Field("counter", &BoosterButton::counter),
                      engine::Field("nullCounter", &BoosterButton::nullCounter),
                      engine::Field("icon", &BoosterButton::icon),
                      engine::Field("lockObject", &BoosterButton::lockObject),
                      engine::Field("btnClick", &BoosterButton::btnClick)};
  }

  void Awake() override;
  // The pressed look follows the pointer held down on the button.
  void Update() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  void SetTemplate(IBooster* templ);
  void Refresh();
  void OnClick();
  void OnPointerDown();
  void OnPointerUp();

 private:
  int refreshId = 0;
  bool subscribed = false;
  bool pressed = false;
};
