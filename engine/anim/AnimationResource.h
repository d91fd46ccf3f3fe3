#pragma once
// What clip and skeleton files have in common: the JSON root they are read from, the name a
// file gives when it names nothing itself, and the cache of resources "Animations/<name>".
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationResource {
 public:
  using Json = nlohmann::ordered_json;

  // The root object of a file's text; AnimationError naming `file` when the text is not JSON or
  // its root is not an object.
  static Json ParseRoot(const std::string& text, const std::string& file);
  // The last part of a file path without its extension ("Animations/Bomb_idle.json" gives "Bomb_idle").
  static std::string BaseName(const std::string& file);

  // The resource "Animations/<name>" read with T::Parse once and kept; none, with one log line
  // naming `kind` and the file, when it is missing or faulty (and not looked up again).
  template <class T>
  static std::shared_ptr<const T> Load(const std::string& name, const char* kind) {
    auto& cache = Cache<T>();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string path = "Animations/" + name;
    auto file = Resources::Resolve(path);
    auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
      cache[name] = nullptr;  // said once; not looked up again
      Log::Error("{} '{}' not found (no resource {})", kind, name, path);
      return nullptr;
    }
    try {
      auto loaded = T::Parse(*text, *file);
      cache[name] = loaded;
      return loaded;
    } catch (const AnimationError& e) {
      cache[name] = nullptr;
      Log::Error("{}", e.what());
      return nullptr;
    }
  }
  template <class T>
  static void ClearCache() {
    Cache<T>().clear();
  }

 private:
  template <class T>
  static std::map<std::string, std::shared_ptr<const T>>& Cache() {
    static std::map<std::string, std::shared_ptr<const T>> cache;
    return cache;
  }
};

}  // namespace engine
