#pragma once
// Skeleton data in place of rigged art: the named animations of a skeleton with their durations
// and their named events at times, and the names of its skins. Read from JSON resources
// "Animations/<name>":
//
//   { "skins": ["default", "do", "xanhla"],
//     "animations": [ { "name": "idle", "duration": 1.0 },
//                     { "name": "jamp", "duration": 0.8,
//                       "events": [ { "time": 0.4, "name": "land", "int": 0, "float": 0, "string": "" } ] } ] }
//
// Animations keep the file's order (game code picks them by index); names are unique.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SkeletonEventData {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonEventData> events;  // by increasing time
};

class SkeletonData {
 public:
  std::string name;
  std::vector<SkeletonAnimationData> animations;
  std::vector<std::string> skins;  // "default" first when the file names none

  const SkeletonAnimationData* FindAnimation(const std::string& animation) const;
  bool HasSkin(const std::string& skin) const;

  // Reads skeleton data; faults raise AnimationError naming `file`.
  static std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& file);
  // The resource "Animations/<name>", read once and kept; none (and one log line) when missing or faulty.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  static void ClearCache();
};

}  // namespace engine
