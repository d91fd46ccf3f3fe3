#pragma once
// The clip player of a board object, by short names ("Awake", "Destroying", "Press", "Effect",
// "Idle"). After any clip, an object that knows "Idle" goes back to it once nothing plays.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"

class ContentAnimator : public engine::Component {
 public:
  struct Clip {
    std::string name;  // short name
    std::string clip;  // clip resource ("Animations/<clip>")
    static auto Fields() { return std::tuple{engine::Field("name", &Clip::name), engine::Field("clip", &Clip::clip)}; }
  };

  std::vector<Clip> clips;
  bool ignoreTimeScale = false;
  std::string current_clip;  // short name of the clip last played; empty after a stop
  engine::Ref<engine::Animation> anim;
  std::map<std::string, std::shared_ptr<const engine::AnimationClip>> _clips;

  static auto Fields() {
    return std::tuple{engine::Field("clips", &ContentAnimator::clips),
                      engine::Field("ignoreTimeScale", &ContentAnimator::ignoreTimeScale)};
  }

  void Awake() override;
  void Update() override;

  void Play(const std::string& name);
  // Starts the clip like Play (without going back to "Idle") and lasts while it plays; ends at
  // once for an unknown name or an object without a clip player.
  engine::Routine PlayAndWait(std::string name);
  void Stop(const std::string& name);
  void Stop();
  // Lets a looping clip finish its cycle: waits until it is within 0.1 s of a cycle start, puts
  // it at time 0, waits a frame and stops it.
  void Complete(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool IsPlaying() const;

 private:
  const engine::AnimationClip* Find(const std::string& name) const;
  engine::Routine BackToIdle();
  engine::Routine Completing(std::string name);
};
