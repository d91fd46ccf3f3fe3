/*
 * Turns JSON text into a finished SkeletonData and looks up animations and skins in it by name.
 * Parse checks each value as it reads it and throws at the first fault, so no half-read object is
 * ever returned. Fail builds the error text from the file and the path of the value, such as
 * "animations[2].events[0].time". Load and ClearCache go through the AnimationResource cache for
 * this type.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationResource.h"

namespace engine {

namespace {
using Json = AnimationResource::Json;

// Since it never returns, Parse can use a value right after its check: past `d == a.end()` the
// iterator is known to be good.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw AnimationError(file + ": " + where + ": " + what);
}

// The type test must come first: get<double>() on a text would throw the JSON library's own error
// rather than an AnimationError with the path.
float Seconds(const std::string& file, const Json& j, const std::string& where) {
  if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0)
    Fail(file, where, "expected a number of seconds, 0 or more");
  return j.get<float>();
}
}  // namespace

// Compares exact names in file order. The pointer leads into `animations`, so it is good only
// while this SkeletonData lives.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& animation) const {
  for (const auto& a : animations)
    if (a.name == animation) return &a;
  return nullptr;
}

bool SkeletonData::HasSkin(const std::string& skin) const {
  return std::find(skins.begin(), skins.end(), skin) != skins.end();
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& file) {
  const Json root = AnimationResource::ParseRoot(text, file);
  auto data = std::make_shared<SkeletonData>();
  data->name = AnimationResource::BaseName(file);

  if (auto it = root.find("skins"); it != root.end()) {
    if (!it->is_array()) Fail(file, "skins", "expected a list of names");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& s = (*it)[i];
      if (!s.is_string() || s.get<std::string>().empty())
        Fail(file, "skins[" + std::to_string(i) + "]", "expected a name");
      // Looks among the skins already read, so the index in the message is that of the second use
      // of the name.
      if (data->HasSkin(s.get<std::string>())) Fail(file, "skins[" + std::to_string(i) + "]", "skin named twice");
      data->skins.push_back(s.get<std::string>());
    }
  }
  // A missing list and an empty one both end here, so `skins` has at least one entry after Parse.
  // A file that names its own skins gets no extra "default".
  if (data->skins.empty()) data->skins.push_back("default");

  auto anims = root.find("animations");
  // Unlike the skins this list is required, though it may be empty.
  if (anims == root.end() || !anims->is_array()) Fail(file, "animations", "expected a list");
  // Serves only to find repeated names; the vector keeps the file's order.
  std::set<std::string> names;
  for (size_t i = 0; i < anims->size(); ++i) {
    const Json& a = (*anims)[i];
    const std::string where = "animations[" + std::to_string(i) + "]";
    if (!a.is_object()) Fail(file, where, "expected an object");
    SkeletonAnimationData anim;
    auto n = a.find("name");
    if (n == a.end() || !n->is_string() || n->get<std::string>().empty())
      Fail(file, where + ".name", "expected a name");
    anim.name = n->get<std::string>();
    if (!names.insert(anim.name).second) Fail(file, where + ".name", "animation \"" + anim.name + "\" named twice");
    auto d = a.find("duration");
    if (d == a.end()) Fail(file, where, "missing \"duration\"");
    // Read before the events because their times are checked against it. A duration of 0 is
    // accepted.
    anim.duration = Seconds(file, *d, where + ".duration");
    if (auto ev = a.find("events"); ev != a.end()) {
      if (!ev->is_array()) Fail(file, where + ".events", "expected a list");
      for (size_t k = 0; k < ev->size(); ++k) {
        const Json& e = (*ev)[k];
        const std::string ew = where + ".events[" + std::to_string(k) + "]";
        if (!e.is_object()) Fail(file, ew, "expected an object");
        SkeletonEventData event;
        auto t = e.find("time");
        if (t == e.end()) Fail(file, ew, "missing \"time\"");
        event.time = Seconds(file, *t, ew + ".time");
        // An event exactly at the end is allowed: both numbers are narrowed to float alike, so 0.8
        // in a 0.8 second animation passes and 0.9 fails.
        if (event.time > anim.duration) Fail(file, ew + ".time", "after the end of the animation");
        auto en = e.find("name");
        if (en == e.end() || !en->is_string() || en->get<std::string>().empty())
          Fail(file, ew + ".name", "expected a name");
        event.name = en->get<std::string>();
        // The three values are optional and keep their defaults (0, 0, empty) when left out. "int"
        // refuses 2.0, which JSON reads as a float, while "float" takes 2 as well.
        if (auto v = e.find("int"); v != e.end()) {
          if (!v->is_number_integer()) Fail(file, ew + ".int", "expected a whole number");
          event.intValue = v->get<int>();
        }
        if (auto v = e.find("float"); v != e.end()) {
          if (!v->is_number()) Fail(file, ew + ".float", "expected a number");
          event.floatValue = v->get<float>();
        }
        if (auto v = e.find("string"); v != e.end()) {
          if (!v->is_string()) Fail(file, ew + ".string", "expected a text");
          event.stringValue = v->get<std::string>();
        }
        anim.events.push_back(std::move(event));
      }
      // Stable, so events at the same time keep the file's order: a at 0.4, b at 0.2, c at 0.4
      // becomes b, a, c.
      std::stable_sort(anim.events.begin(), anim.events.end(),
                       [](const SkeletonEventData& x, const SkeletonEventData& y) { return x.time < y.time; });
    }
    data->animations.push_back(std::move(anim));
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  return AnimationResource::Load<SkeletonData>(name, "skeleton data");
}

void SkeletonData::ClearCache() { AnimationResource::ClearCache<SkeletonData>(); }

}  // namespace engine
