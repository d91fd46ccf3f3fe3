#pragma once
// The decoration beside the board: plays its idle animation (its skeleton's second) once.
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kit/content/AssistantBase.h"

class May : public AssistantBase<May> {
 public:
  enum class EState { Idle = 1 };
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::vector<const engine::SkeletonAnimationData*> anims;
  EState currentState = EState::Idle;

  static auto Fields() { return std::tuple{engine::Field("skeletonAnimation", &May::skeletonAnimation)}; }

  void Start() override;
};
