#pragma once
// A state player: named states, each showing a clip, played by state name. The current state's
// clip advances by the frame time (scaled, or unscaled with `unscaledTime`) times `speed`, poses
// the object's tree and hands the events it passes to the object's components (an event at time
// T in the frame at whose end the state has reached T). A state whose
// clip does not loop holds its last pose when it ends. A disabled animator holds still.
//
// When it is enabled with no state playing it enters `defaultState` (when set).
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator : public Component {
 public:
  struct StateInfo {
    std::string name;
    std::string clip;  // clip resource "Animations/<clip>"
    float speed = 1;
    static auto Fields() {
      return std::tuple{Field("name", &StateInfo::name), Field("clip", &StateInfo::clip),
                        Field("speed", &StateInfo::speed)};
    }
  };

  std::vector<StateInfo> states;
  std::string defaultState;
  float speed = 1;
  bool unscaledTime = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Adds (or replaces) a state showing a clip.
  void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float stateSpeed = 1);
  bool HasState(const std::string& name) const;
  // Seconds the state's clip takes at the animator's and the state's speed; 0 for an unknown
  // state or a clip without length.
  float StateLength(const std::string& name) const;
  // Enters the state at a fraction of its clip (0 = its start) and poses it; false for an
  // unknown state (nothing changes then).
  bool Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& name) const { return !current_.empty() && current_ == name; }
  // Time in the current state as a fraction of its clip (1 once a non-looping clip ended; a
  // looping one keeps counting past 1).
  float normalizedTime() const;
  // True while the current state's clip runs (a non-looping one until its end).
  bool isPlaying() const;

  static auto Fields() {
    return std::tuple{Field("states", &Animator::states), Field("defaultState", &Animator::defaultState),
                      Field("speed", &Animator::speed), Field("unscaledTime", &Animator::unscaledTime)};
  }

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    AnimationClip::Binding binding;  // what the clip drives under the object, kept between frames
  };
  const Entry* Find(const std::string& name) const;

  std::vector<Entry> entries_;  // a state keeps its place: states are only added or replaced
  std::string current_;
  size_t currentIndex_ = 0;  // where the current state stands in entries_
  double time_ = 0;
  double cycles_ = 0;  // whole cycles of a looping clip passed at the last frame
  bool fresh_ = false;
  bool ended_ = false;
  long playCount_ = 0;
};

}  // namespace engine
