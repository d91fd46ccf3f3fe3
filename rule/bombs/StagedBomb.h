#pragma once
// What the line and the area bomb share: three animator states (start when made, idle while it
// waits, end when set off) and a destroying wait that lets the start state finish and then plays
// the end, so the explosion follows the picture.
#include <string>
#include <vector>

#include "board/contents/IChip.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/anim/AnimatorController.h"
#include "rule/bombs/IBomb.h"
#include "rule/boosters/IBooster.h"

class StagedBomb : public IChip, public IBomb, public ILevelRuleExclusive {
 public:
  enum class State : int { start = 0, idle = 1, end = 2 };

  engine::Ref<AnimatorController> animatorController;
  bool isDie = false;
  bool isStart = false;
  // Game time the start state began, for the wait on its end.
  double startedAt = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

  engine::Routine OnStartDestroying() override;
  void OnComplete(const std::string& state);
  void PlayState(State state);

 protected:
  // A fresh start: the start state plays, or without states the bomb is ready at once.
  void RestartStates();
  // The bomb's sprites back on the chips' layer at `order`.
  void ResetSpriteOrder(int order);
};
