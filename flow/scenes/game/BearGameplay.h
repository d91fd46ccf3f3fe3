#pragma once
// The bear mascot of the level screen: eleven states, each one animation of its skeleton (in the
// order of BearState), some looping; after a state's animation it moves on by a fixed table. Idle
// (binhthuong) loops 3 or 4 more times after it is entered, then one of the three surprises plays
// and idle comes back with a new count; the sad, winning and losing sequences end in their
// looping second state and stay there until the next SetState.
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "board/session/ILevelShell.h"
#include "engine/Fields.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kit/content/AssistantBase.h"

class BearGameplay : public AssistantBase<BearGameplay> {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  BearState state = BearState::binhthuong;
  int binhthuongStateLoopTime = 3;
  static constexpr std::array<bool, 11> stateLoop{true,  false, true,  false, false, true,
                                                  false, false, false, false, true};
  static const std::array<std::vector<BearState>, 11> nextStates;
  bool IsInit = false;

  void Start() override;
  // Ignored before Start, and for the current state unless it is binhthuong.
  void SetState(BearState _state);
  void OnComplete(engine::TrackEntry& entry);

 private:
  int completeListener_ = 0;
};
