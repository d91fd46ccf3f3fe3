#pragma once
// The tutorial fox: a skeletal animation on a UI canvas with six states. It enters with start1
// and start2, then loops idle_1; end1 and end2 end its appearance (end2's last pose is the fox
// out of view, and it holds it); idle_2, the pointing pose, loops until another state is set.
// The skeleton's animations must be the six states' in the order of FoxState.
#include <array>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/EnumText.h"

enum class FoxState { end1 = 0, end2 = 1, idle_1 = 2, idle_2 = 3, start1 = 4, start2 = 5 };

template <>
struct engine::EnumNames<FoxState> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, FoxState> names[] = {
      {"end1", FoxState::end1},     {"end2", FoxState::end2},     {"idle_1", FoxState::idle_1},
      {"idle_2", FoxState::idle_2}, {"start1", FoxState::start1}, {"start2", FoxState::start2}};
};

class FoxTutorial : public ILiveContent {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  FoxState state = FoxState::start1;
  std::array<bool, 6> stateLoop{false, false, true, true, false, false};
  std::array<std::vector<FoxState>, 6> nextStates{
      std::vector<FoxState>{FoxState::end2}, {}, {}, {}, {FoxState::start2}, {FoxState::idle_1}};
  bool IsInit = false;
  // The fox's picture: our skeleton stand-in times the states but draws no parts, so the picture
  // stands for the poses: shown from start1 on, out of view once end2 has played.
  engine::Ref<engine::GameObject> picture;

  static auto Fields() { return std::tuple{engine::Field("picture", &FoxTutorial::picture)}; }

  void Start() override;
  // Plays the state's animation with its loop flag, posed this frame; before the skeleton is
  // read, or for a state without an animation, only `state` changes.
  void SetState(FoxState value);
  void SetAnim(const engine::SkeletonAnimationData* animation, bool loop);
  void OnComplete();
  // The successor of the current state, if it has one.
  void ChangeState();

 private:
  engine::Routine StartRoutine();
  int completeListener = 0;
};
