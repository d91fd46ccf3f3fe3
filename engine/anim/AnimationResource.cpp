/*
 * Reports text that is not JSON and a root that is not an object as the same AnimationError, the
 * type Load catches in order to keep a faulty resource as none.
 */
#include "engine/anim/AnimationResource.h"

#include "engine/JsonReader.h"

namespace engine {

AnimationResource::Json AnimationResource::ParseRoot(const std::string& text, const std::string& file) {
  Json root;
  try {
    root = ParseJson(text, file);
  } catch (const JsonError& e) {
    throw AnimationError(e.what());
  }
  if (!root.is_object()) throw AnimationError(file + ": (root): expected an object");
  return root;
}

std::string AnimationResource::BaseName(const std::string& file) {
  std::string s = file;
  if (auto slash = s.find_last_of("/\\"); slash != std::string::npos) s = s.substr(slash + 1);
  // Only the last extension goes: "a.b.json" gives "a.b", and ".json" stays whole.
  if (auto dot = s.rfind('.'); dot != std::string::npos && dot > 0) s = s.substr(0, dot);
  return s;
}

}  // namespace engine
