#pragma once
// A clip: keyframed tracks of position, scale, rotation, colour and active state on the objects
// of a tree, and named events at times. Clips are data, read from JSON resources
// "Animations/<name>":
//
//   { "name": "Destroying", "length": 0.5, "loop": false,
//     "tracks": [ { "path": "", "property": "scale", "keys": [[0, [1, 1]], [0.5, [0, 0]]] },
//                 { "path": "Icon", "property": "color", "keys": [[0, "#ffffff"], [0.5, [1, 1, 1, 0]]] },
//                 { "path": "Glow", "property": "active", "keys": [[0, true], [0.4, false]] } ],
//     "events": [ { "time": 0.25, "function": "SoundShot", "parameter": "Pop" } ] }
//
// "path" names an object under the animated one ("" is the object itself); "position" is the
// local position, "rotation" the local rotation in degrees; "color" paints the object's sprite,
// UI graphic, text or mesh. Values between keys are interpolated linearly ("active" steps).
// Without "length" a clip lasts until its last key or event.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

class GameObject;
class Transform;
struct Color;

// A fault in a clip or skeleton file; the message names the file.
class AnimationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnimationClip {
 public:
  enum class Property { Position, Scale, Rotation, Color, Active };
  struct Key {
    float time = 0;
    std::array<float, 4> value{};
  };
  struct Track {
    std::string path;
    Property property = Property::Position;
    std::vector<Key> keys;  // by increasing time
  };

  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<AnimationEvent> events;  // by increasing time

  // Reads a clip; `file` names it in errors (AnimationError). A clip without "name" takes the
  // last part of `file` without its extension.
  static std::shared_ptr<const AnimationClip> Parse(const std::string& text, const std::string& file);
  // The clip resource "Animations/<name>", read once and kept; none (and one log line naming the
  // file) when it is missing or faulty.
  static std::shared_ptr<const AnimationClip> Load(const std::string& name);
  static void ClearCache();

  // Poses the tree under `root` as the clip has it at `time` (clamped to the clip).
  void Sample(GameObject* root, float time) const;

  // What a clip's tracks drive under one animated object (the object each path names, the
  // colour a colour track paints), found once and kept for the frames the clip plays: a kept
  // target is trusted while nothing its lookup went through changed (GameObject::treeChanges of
  // the objects along its path and of the target, the names of the children passed), else every
  // track is looked up again. Sampling through a binding poses exactly as Sample does.
  class Binding {
   public:
    // As clip->Sample(root, time). A clip with an "active" track is posed by Sample itself: the
    // hooks that switching an object runs may change the tree between two tracks.
    void Sample(const std::shared_ptr<const AnimationClip>& clip, GameObject* root, float time);

   private:
    // One step of a track's path: the first child of `parent` of that name not being destroyed.
    struct Step {
      Transform* parent = nullptr;
      Transform* child = nullptr;  // none when no child has the name
      std::uint64_t changes = 0;   // the parent's tree changes when it was looked up
      std::size_t index = 0;       // where `child` stands among the parent's children
      std::string_view name;       // in the clip's track path
    };
    struct Target {
      std::size_t firstStep = 0, endStep = 0;
      Transform* transform = nullptr;  // none: the path names nothing
      bool paints = false;             // a colour track
      Color* color = nullptr;          // what it paints, none without a painter
      std::uint64_t colorChanges = 0;  // the target's tree changes when `color` was found
      std::size_t segment = 0;         // the pair of keys the last sampled time fell between
    };
    bool Holds(const Target& target) const;
    void Bind(GameObject* root);

    std::shared_ptr<const AnimationClip> clip_;
    bool sampleAfresh_ = false;  // the clip switches objects on and off
    std::shared_ptr<detail::Life> root_;
    std::vector<Target> targets_;  // by track
    std::vector<Step> steps_;
  };

  // std::fmod(time, length), exactly, for the time within a looping clip's cycle; quicker for
  // the times a clip reaches (a few cycles to some thousands) than the library's.
  static double CycleTime(double time, double length);
  // The same remainder, for a clip's time as it moves on frame by frame: `cycles` keeps the whole
  // cycles passed at the call before (0 for a clip just started), so that the remainder is one
  // exact step from it instead of a division.
  static double CycleTime(double time, double length, double& cycles);
  // Calls f, in time order, for every event passed while the clip's time moves from `from`
  // (exclusive) to `to` (inclusive): an event at time T counts as passed once the time has reached
  // T, within kTimeTolerance. A looping clip's time keeps counting, each cycle passing its events
  // again; a clip that does not loop passes nothing after its end.
  template <class F>
  void EventsPassed(double from, double to, F&& f) const {
    if (events.empty()) return;
    auto passed = [&](double t) { return from < t - kTimeTolerance && t - kTimeTolerance <= to; };
    if (!loop || length <= 0) {
      for (const auto& e : events)
        if (passed(e.time)) f(e);
      return;
    }
    const long first = long(std::floor(std::max(0.0, from) / length));
    const long last = long(std::floor((to + kTimeTolerance) / length));
    for (long k = first; k <= last; ++k)
      for (const auto& e : events)
        if (passed(double(k) * length + e.time)) f(e);
  }
  // Frame times add up with rounding; a time reached within this counts as reached.
  static constexpr double kTimeTolerance = 1e-5;
};

}  // namespace engine
