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
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class GameObject;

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
  // Calls f, in time order, for every event passed while the clip's time moves from `from`
  // (exclusive) to `to` (inclusive): an event at time T counts as passed once the time has reached
  // T, within kTimeTolerance. A looping clip's time keeps counting, each cycle passing its events
  // again; a clip that does not loop passes nothing after its end.
  template <class F>
  void EventsPassed(double from, double to, F&& f) const {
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
