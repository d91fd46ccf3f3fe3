#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/AnimationResource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Reader {
  std::string file;
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw AnimationError(file + ": " + where + ": " + what);
  }
  float Number(const Json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) Fail(where, "expected a finite number");
    return v;
  }
  float Time(const Json& j, const std::string& where) const {
    float t = Number(j, where);
    if (t < 0) Fail(where, "a time cannot be negative");
    return t;
  }
};

AnimationClip::Property ParseProperty(const Reader& r, const Json& j, const std::string& where) {
  static const std::map<std::string, AnimationClip::Property> names{{"position", AnimationClip::Property::Position},
                                                                    {"scale", AnimationClip::Property::Scale},
                                                                    {"rotation", AnimationClip::Property::Rotation},
                                                                    {"color", AnimationClip::Property::Color},
                                                                    {"active", AnimationClip::Property::Active}};
  if (!j.is_string()) r.Fail(where, "expected one of position, scale, rotation, color, active");
  auto it = names.find(j.get<std::string>());
  if (it == names.end()) r.Fail(where, "unknown property \"" + j.get<std::string>() + "\"");
  return it->second;
}

std::array<float, 4> ParseValue(const Reader& r, AnimationClip::Property p, const Json& j, const std::string& where) {
  using P = AnimationClip::Property;
  std::array<float, 4> v{};
  switch (p) {
    case P::Position:
    case P::Scale: {
      if (!j.is_array() || j.size() < 2 || j.size() > 3) r.Fail(where, "expected [x, y] or [x, y, z]");
      v[0] = r.Number(j[0], where);
      v[1] = r.Number(j[1], where);
      v[2] = j.size() > 2 ? r.Number(j[2], where) : (p == P::Scale ? 1.f : 0.f);
      break;
    }
    case P::Rotation:
      v[0] = r.Number(j, where);
      break;
    case P::Color: {
      if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (size_t i = 0; i < j.size(); ++i) v[i] = r.Number(j[i], where);
        if (j.size() == 3) v[3] = 1;
      } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool hex =
            !s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!hex) r.Fail(where, "expected a colour as [r, g, b, a] or \"#rrggbb\"");
        for (size_t i = 0; i < 4; ++i)
          v[i] = i * 2 + 1 < s.size() ? float(std::stoi(s.substr(i * 2 + 1, 2), nullptr, 16)) / 255.f : 1.f;
      } else {
        r.Fail(where, "expected a colour as [r, g, b, a] or \"#rrggbb\"");
      }
      break;
    }
    case P::Active:
      if (!j.is_boolean()) r.Fail(where, "expected true or false");
      v[0] = j.get<bool>() ? 1.f : 0.f;
      break;
  }
  return v;
}

// The value of a track at a time: the first key before it, the last after it, else linear between
// the last key at or before the time and the one after it. The search for that pair looks first
// between the keys `segment` and `segment + 1`, where the time fell the frame before, and keeps
// `segment` up to date; the pair is the same wherever it starts.
std::array<float, 4> ValueAt(const AnimationClip::Track& track, float time, size_t& segment) {
  const auto& keys = track.keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t s = segment;
  if (s + 1 >= keys.size() || !(keys[s].time <= time && time < keys[s + 1].time)) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimationClip::Key& k) { return t < k.time; });
    s = size_t(next - keys.begin()) - 1;
    segment = s;
  }
  const AnimationClip::Key& prev = keys[s];
  const AnimationClip::Key& next = keys[s + 1];
  if (track.property == AnimationClip::Property::Active) return prev.value;
  float span = next.time - prev.time;
  float f = span > 0 ? (time - prev.time) / span : 1.f;
  std::array<float, 4> v{};
  for (size_t i = 0; i < 4; ++i) v[i] = prev.value[i] + (next.value[i] - prev.value[i]) * f;
  return v;
}

// The same without a pair to look at first.
std::array<float, 4> ValueAt(const AnimationClip::Track& track, float time) {
  size_t segment = track.keys.size();  // no pair starts there: the search finds it
  return ValueAt(track, time, segment);
}

// The object a track's path names under `root`, as Transform::Find finds it (steps split at "/"
// or "\\", empty steps skipped, each the first child of that name still there), without making a
// text for each step: clips look their paths up every frame they play.
Transform* FindPath(Transform* root, std::string_view path) {
  Transform* cur = root;
  while (cur) {
    size_t end = 0;
    while (end < path.size() && path[end] != '/' && path[end] != '\\') ++end;
    const std::string_view step = path.substr(0, end);
    if (!step.empty()) {
      Transform* next = nullptr;
      for (Transform* c : cur->children())
        if (c->gameObject()->name == step && !c->IsDestroyed()) {
          next = c;
          break;
        }
      cur = next;
    }
    if (end == path.size()) break;
    path.remove_prefix(end + 1);
  }
  return cur;
}

// The colour a colour track paints on an object: its sprite's, else its UI graphic's, text's or
// mesh's; none without any of them.
Color* PaintedColor(GameObject* go) {
  if (auto* s = go->GetComponent<SpriteRenderer>()) return &s->color;
  if (auto* g = go->GetComponent<Graphic>()) return &g->color;
  if (auto* t = go->GetComponent<TextRenderer>()) return &t->color;
  if (auto* m = go->GetComponent<MeshRenderer>()) return &m->color;
  return nullptr;
}

// Poses one track's target with its value at a time within the clip; `color` is what the target
// paints (asked only of colour tracks).
template <class ColorOf>
void Pose(const AnimationClip::Track& track, Transform* t, ColorOf&& color, const std::array<float, 4>& v) {
  switch (track.property) {
    case AnimationClip::Property::Position:
      t->localPosition = {v[0], v[1], v[2]};
      break;
    case AnimationClip::Property::Scale:
      t->localScale = {v[0], v[1], v[2]};
      break;
    case AnimationClip::Property::Rotation:
      t->localRotation = v[0];
      break;
    case AnimationClip::Property::Color:
      if (Color* c = color()) *c = {v[0], v[1], v[2], v[3]};
      break;
    case AnimationClip::Property::Active:
      t->gameObject()->SetActive(v[0] > 0.5f);
      break;
  }
}

// a == b, for the short names on a clip's paths: compared a word at a time, without a call.
bool SameName(const std::string& a, std::string_view b) {
  const size_t n = b.size();
  if (a.size() != n) return false;
  const char* x = a.data();
  const char* y = b.data();
  auto word = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  auto half = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n >= 8) {
    // Whole words, the last one overlapping the one before where the length is not a multiple.
    for (size_t i = 0; i + 8 < n; i += 8)
      if (word(x + i) != word(y + i)) return false;
    return word(x + n - 8) == word(y + n - 8);
  }
  if (n >= 4) return half(x) == half(y) && half(x + n - 4) == half(y + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const std::string& text, const std::string& file) {
  Reader r{file};
  const Json root = AnimationResource::ParseRoot(text, file);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = AnimationResource::BaseName(file);
  float end = 0;
  if (auto it = root.find("name"); it != root.end()) {
    if (!it->is_string() || it->get<std::string>().empty()) r.Fail("name", "expected a non-empty text");
    clip->name = it->get<std::string>();
  }
  if (auto it = root.find("loop"); it != root.end()) {
    if (!it->is_boolean()) r.Fail("loop", "expected true or false");
    clip->loop = it->get<bool>();
  }
  if (auto it = root.find("tracks"); it != root.end()) {
    if (!it->is_array()) r.Fail("tracks", "expected a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& t = (*it)[i];
      std::string where = "tracks[" + std::to_string(i) + "]";
      if (!t.is_object()) r.Fail(where, "expected an object");
      Track track;
      if (auto p = t.find("path"); p != t.end()) {
        if (!p->is_string()) r.Fail(where + ".path", "expected a text");
        track.path = p->get<std::string>();
      }
      auto prop = t.find("property");
      if (prop == t.end()) r.Fail(where, "missing \"property\"");
      track.property = ParseProperty(r, *prop, where + ".property");
      auto keys = t.find("keys");
      if (keys == t.end() || !keys->is_array() || keys->empty())
        r.Fail(where + ".keys", "expected a list of [time, value]");
      for (size_t k = 0; k < keys->size(); ++k) {
        const Json& key = (*keys)[k];
        std::string kw = where + ".keys[" + std::to_string(k) + "]";
        if (!key.is_array() || key.size() != 2) r.Fail(kw, "expected [time, value]");
        Key parsed{r.Time(key[0], kw), ParseValue(r, track.property, key[1], kw)};
        if (!track.keys.empty() && parsed.time < track.keys.back().time) r.Fail(kw, "keys must be in time order");
        end = std::max(end, parsed.time);
        track.keys.push_back(parsed);
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  if (auto it = root.find("events"); it != root.end()) {
    if (!it->is_array()) r.Fail("events", "expected a list");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& e = (*it)[i];
      std::string where = "events[" + std::to_string(i) + "]";
      if (!e.is_object()) r.Fail(where, "expected an object");
      AnimationEvent ev;
      auto time = e.find("time");
      if (time == e.end()) r.Fail(where, "missing \"time\"");
      ev.time = r.Time(*time, where + ".time");
      auto fn = e.find("function");
      if (fn == e.end() || !fn->is_string() || fn->get<std::string>().empty())
        r.Fail(where + ".function", "expected a non-empty text");
      ev.functionName = fn->get<std::string>();
      if (auto p = e.find("parameter"); p != e.end()) {
        if (!p->is_string()) r.Fail(where + ".parameter", "expected a text");
        ev.stringParameter = p->get<std::string>();
      }
      end = std::max(end, ev.time);
      clip->events.push_back(std::move(ev));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  clip->length = end;
  if (auto it = root.find("length"); it != root.end()) {
    clip->length = r.Time(*it, "length");
    if (clip->length < end) r.Fail("length", "shorter than the clip's last key or event");
  }
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name) {
  return AnimationResource::Load<AnimationClip>(name, "animation clip");
}

void AnimationClip::ClearCache() { AnimationResource::ClearCache<AnimationClip>(); }

void AnimationClip::Sample(GameObject* root, float time) const {
  if (!root) return;
  time = std::clamp(time, 0.f, length);
  for (const auto& track : tracks) {
    Transform* t = FindPath(root->transform(), track.path);
    if (!t || track.keys.empty()) continue;
    Pose(
        track, t, [t] { return PaintedColor(t->gameObject()); }, ValueAt(track, time));
  }
}

// ---- Binding ----

inline bool AnimationClip::Binding::Holds(const Target& target) const {
  const Step* step = steps_.data() + target.firstStep;
  const Step* const end = steps_.data() + target.endStep;
  for (; step != end; ++step) {
    if (step->parent->gameObject()->treeChanges() != step->changes) return false;
    // Unchanged, the children only lose those being destroyed; the first of the name is the
    // one found while the children before it have not been given the name since.
    const std::vector<Transform*>& children = step->parent->children();
    Transform* const* kids = children.data();
    const size_t passed = step->child ? step->index : children.size();
    if (step->child && (passed >= children.size() || kids[passed] != step->child ||
                        !SameName(step->child->gameObject()->name, step->name)))
      return false;
    for (size_t i = 0; i < passed; ++i)
      if (SameName(kids[i]->gameObject()->name, step->name) && !kids[i]->IsDestroyed()) return false;
  }
  return !target.paints || !target.transform || target.transform->gameObject()->treeChanges() == target.colorChanges;
}

void AnimationClip::Binding::Sample(const std::shared_ptr<const AnimationClip>& clip, GameObject* root, float time) {
  if (!clip || !root) return;
  if (clip.get() != clip_.get()) {
    clip_ = clip;
    sampleAfresh_ = std::any_of(clip->tracks.begin(), clip->tracks.end(),
                                [](const Track& t) { return t.property == Property::Active; });
    root_.reset();
  }
  if (sampleAfresh_) {
    const auto kept = clip_;  // a hook may sample another clip through this binding
    kept->Sample(root, time);
    return;
  }
  const AnimationClip& c = *clip_;
  const size_t count = c.tracks.size();
  if (root->life() != root_ || targets_.size() != count) Bind(root);
  time = std::clamp(time, 0.f, c.length);
  // Posing runs no hooks, so a target checked just before its track is posed still holds then;
  // a lookup of the others again finds what they have.
  const Track* tracks = c.tracks.data();
  for (size_t i = 0; i < count; ++i) {
    if (!Holds(targets_[i])) Bind(root);
    Target& target = targets_[i];
    if (!target.transform || tracks[i].keys.empty()) continue;
    Pose(
        tracks[i], target.transform, [&target] { return target.color; }, ValueAt(tracks[i], time, target.segment));
  }
}

void AnimationClip::Binding::Bind(GameObject* root) {
  root_ = root->life();
  targets_.clear();
  steps_.clear();
  for (const Track& track : clip_->tracks) {
    Target target;
    target.firstStep = steps_.size();
    Transform* cur = root->transform();
    std::string_view path = track.path;
    // As FindPath walks it, keeping each step.
    while (cur) {
      size_t end = 0;
      while (end < path.size() && path[end] != '/' && path[end] != '\\') ++end;
      const std::string_view name = path.substr(0, end);
      if (!name.empty()) {
        Step step{cur, nullptr, cur->gameObject()->treeChanges(), 0, name};
        const auto& children = cur->children();
        for (size_t i = 0; i < children.size(); ++i)
          if (children[i]->gameObject()->name == name && !children[i]->IsDestroyed()) {
            step.child = children[i];
            step.index = i;
            break;
          }
        steps_.push_back(step);
        cur = step.child;
      }
      if (end == path.size()) break;
      path.remove_prefix(end + 1);
    }
    target.endStep = steps_.size();
    target.transform = cur;
    target.paints = track.property == Property::Color;
    if (cur && target.paints) {
      target.colorChanges = cur->gameObject()->treeChanges();
      target.color = PaintedColor(cur->gameObject());
    }
    targets_.push_back(target);
  }
}

double AnimationClip::CycleTime(double time, double length) {
  // In the first two cycles the difference is exact.
  if (time >= 0 && time < length) return time;
  if (time >= length && time < 2 * length) return time - length;
  // Past them: time - n * length for n the whole cycles passed is the remainder, exactly
  // representable, so one rounding (fma) gives it exactly. floor(time / length) is n or n + 1
  // (the quotient rounds up past a whole number at most); n + 1 leaves a negative remainder,
  // while an exact zero comes out as +0.
  if (time > 0 && length > 0 && time / length < 0x1p52) {
    double n = std::floor(time / length);
    double r = std::fma(-n, length, time);
    if (std::signbit(r)) r = std::fma(-(n - 1), length, time);
    if (r >= 0 && r < length) return r;
  }
  return std::fmod(time, length);
}

double AnimationClip::CycleTime(double time, double length, double& cycles) {
  // For a guess n of the whole cycles passed, time - n * length is exact after one rounding (fma)
  // when n is right: the remainder is representable. A wrong guess leaves the result outside
  // [0, length) (below 0 it rounds to a negative or -0, from length on to length or more), so the
  // guess is moved by a cycle, twice at most, before the time is divided afresh.
  if (time > 0 && length > 0 && cycles >= 0 && cycles < 0x1p52) {
    for (int step = 0; step < 2; ++step) {
      const double r = cycles == 0 ? time : std::fma(-cycles, length, time);
      if (std::signbit(r)) {
        if (cycles == 0) break;
        cycles -= 1;
      } else if (r < length) {
        return r;
      } else {
        cycles += 1;
      }
    }
  }
  const double q = time / length;
  cycles = q >= 0 && q < 0x1p52 ? std::floor(q) : 0;
  return CycleTime(time, length);
}

}  // namespace engine
