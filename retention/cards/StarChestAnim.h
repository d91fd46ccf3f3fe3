#pragma once
// A chest's skeletal animation as a small state machine: each state plays the animation at its
// index in the skeleton's data (named like the states), `idle_full` looping and every other once;
// when a state's animation completes the owner hears its name first, then the chest moves on to a
// follow-up drawn from the state's table (only `start` has one: `idle`). The owner also hears
// the name of every named event (the chest popups deal their cards on "open1" and "open2").
//
// State changes apply at the end of the frame they are asked in, in call order; `state` holds
// the last one at once. The chest's picture (`image`) shows the sprite of the current state.
#include <array>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "kit/content/ILiveContent.h"

// The chest's states; a value is an index into the animations and the tables.
enum class StarChestState { idle_full = 0, idle = 1, idle_open = 2, open1 = 3, open2 = 4, start = 5 };

template <>
struct engine::EnumNames<StarChestState> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, StarChestState> names[] = {
      {"idle_full", StarChestState::idle_full}, {"idle", StarChestState::idle},
      {"idle_open", StarChestState::idle_open}, {"open1", StarChestState::open1},
      {"open2", StarChestState::open2},         {"start", StarChestState::start}};
};

class StarChestAnim : public ILiveContent {
 public:
  using State = StarChestState;
  static constexpr int kStates = 6;

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<const engine::SkeletonAnimationData*> anims;
  std::function<void(const std::string&)> OnEventCallback;
  std::function<void(const std::string&)> OnCompleteCallback;
  State state = State::start;
  static constexpr std::array<bool, kStates> stateLoop{true, false, false, false, false, false};
  static const std::array<std::vector<State>, kStates> nextStates;
  bool IsInit = false;
  // The chest's picture and its sprite per state (none: left as it is).
  engine::Ref<engine::Image> image;
  std::vector<std::string> stateSprites;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("state", &StarChestAnim::state), Field("image", &StarChestAnim::image),
                      Field("stateSprites", &StarChestAnim::stateSprites)};
  }

  void Start() override;
  void OnDestroy() override;
  // Makes the state current now; its animation starts at the end of the frame.
  void SetState(State _state);

 private:
  engine::Routine StartRoutine();
  engine::Routine SetAnim(const engine::SkeletonAnimationData* animation, bool loop, State shown);
  void OnComplete(engine::TrackEntry& entry);
  void OnEvent(const engine::SkeletonEventData& e);
  void ChangeState();
  void Unsubscribe();

  int completeListener_ = 0;
  int eventListener_ = 0;
};
