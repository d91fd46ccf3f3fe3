#pragma once
// The area bomb: set off, it plays its end state and then hits its eight neighbours at once, in
// one hit context. Area bombs are pooled: when done they go back to the pool's "Group_Bomb".
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/IChip.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/anim/AnimatorController.h"
#include "rule/bombs/IBomb.h"
#include "rule/boosters/IBooster.h"

class GrayBomb : public IChip, public IBomb, public ILevelRuleExclusive {
 public:
  enum class State : int { start = 0, idle = 1, end = 2 };
  static constexpr int reward = 500;

  engine::Ref<AnimatorController> animatorController;
  bool isDie = false;
  bool isStart = false;
  // Game time the start state began, for the wait on its end.
  double startedAt = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{Field("animatorController", &GrayBomb::animatorController),
                                                             Field("sprites", &GrayBomb::sprites)});
  }

  void Initialize() override;
  engine::Routine OnStartDestroying() override;
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
  void Explode() override;
  int GetCombinePriority() override { return 3; }
  engine::Routine Destroying() override;
  int destroyReward() override { return reward; }
  bool IsCompatibleWith(const LevelRule* rule) override;

  void OnComplete(const std::string& state);
  void OnResetOrderSprite();
  void PlayState(State state);
};

// The bomb states by name, as the animator states are called.
const char* BombStateName(int state);
