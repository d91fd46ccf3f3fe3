#pragma once
// The clip player of an object: clips are added under names and played by name. Playing a clip
// stops the others. Each frame a playing clip advances by the scaled frame time times its speed,
// poses the object's tree and hands the events it passed to the object's components
// (AnimationEventReceiver): an event at time T in the frame at whose end the clip has reached T.
// A clip that does not loop stops at its end, posed at its end.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class Animation : public Component {
 public:
  // One clip of the player, with its playing state.
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    double time = 0;  // seconds since the clip started (a looping clip keeps counting)
    double cycles = 0;  // whole cycles of a looping clip passed at the last step
    float speed = 1;
    bool playing = false;
    bool fresh = false;  // started and not stepped yet: events at its start time are still to come
    // What the clip drives under the object, kept between frames.
    AnimationClip::Binding binding;
    float length() const { return clip ? clip->length : 0; }
    bool loop() const { return clip && clip->loop; }
  };

  // Settings: clip resources ("Animations/<name>") added at creation under their own names, the
  // name of the default clip (the first clip when empty) and whether it starts when the object is
  // enabled.
  std::vector<std::string> clips;
  std::string clip;
  bool playAutomatically = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Adds (or replaces) a clip under a name; a clip of none is ignored.
  void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
  bool HasClip(const std::string& name) const { return GetState(name) != nullptr; }
  int clipCount() const { return int(states_.size()); }

  // Starts the clip from its beginning (the default clip without a name); false for an unknown name.
  bool Play();
  bool Play(const std::string& name);
  // Switches to the clip; the blend is not modelled, the new clip takes over at once.
  bool CrossFade(const std::string& name, float fadeLength);
  void Stop();
  void Stop(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;

  State* GetState(const std::string& name);
  // The default clip's state, none without clips.
  State* DefaultState();
  const State* GetState(const std::string& name) const;
  // Poses the object as every playing clip has it now, without moving time or firing events.
  void Sample();
  // Moves one playing clip on by `dt` seconds (times its speed): poses and fires events.
  void Advance(State& state, float dt);

  static auto Fields() {
    return std::tuple{Field("clips", &Animation::clips), Field("clip", &Animation::clip),
                      Field("playAutomatically", &Animation::playAutomatically)};
  }

 private:
  std::vector<std::unique_ptr<State>> states_;
  long playCount_ = 0;  // changes whenever a clip starts or stops, so event handlers can interrupt
};

}  // namespace engine
