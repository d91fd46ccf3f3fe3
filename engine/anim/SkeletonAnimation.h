#pragma once
// The skeletal-animation player: tracks of named animations from skeleton data (SkeletonData),
// skins, named events at the data's times and completion callbacks. There is no rig to pose;
// what the game waits on is the timing, and that follows the data exactly, window or not.
//
// Each frame every track advances by the frame time (scaled, or unscaled with `unscaledTime`)
// times `timeScale` times its entry's `timeScale`. In one step, for each track in order: the
// entry's start notification (its first step), then, in time order, its events and completions
// (a looping entry completes at the end of every cycle, a non-looping one once, at its end).
// An event at time T fires in the first step at whose end the entry's time has reached T.
// A queued entry (AddAnimation) takes over when the current one's time reaches its delay; the
// one it replaces gets its end notification. Handlers may set or clear animations: the entry
// they replace says nothing more.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class TrackEntry {
 public:
  const SkeletonAnimationData* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  float timeScale = 1;
  // Queued: seconds of the previous entry's time before this one takes over. Current: seconds
  // still to wait before it starts.
  float delay = 0;
  double trackTime = 0;  // seconds of this entry played

  const std::string& name() const;
  float duration() const { return animation ? animation->duration : 0; }
  // The animation's name (the text form game code compares with).
  std::string ToString() const { return name(); }
  // A non-looping entry that has reached its end, or a looping one past its first cycle.
  bool IsComplete() const { return trackTime + 1e-5 >= duration(); }

 private:
  friend class SkeletonAnimation;
  bool started_ = false;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// Handlers of one notification; a handler added with an owner is skipped once the owner is gone
// and can be removed by owner.
template <class... A>
class SkeletonCallbacks {
 public:
  using Handler = std::function<void(A...)>;
  int Add(Handler fn) { return Add(nullptr, std::move(fn)); }
  int Add(const Object* owner, Handler fn) {
    entries_.push_back({++next_, owner, owner ? owner->life() : nullptr, std::move(fn)});
    return next_;
  }
  void Remove(int id) {
    std::erase_if(entries_, [&](const E& e) { return e.id == id; });
  }
  void Remove(const Object* owner) {
    std::erase_if(entries_, [&](const E& e) { return owner && e.owner == owner; });
  }
  void Clear() { entries_.clear(); }
  int count() const { return int(entries_.size()); }
  void Invoke(A... args) const {
    auto copy = entries_;
    for (auto& e : copy)
      if (!e.owner || (e.life && e.life->alive)) e.fn(args...);
  }

 private:
  struct E {
    int id;
    const Object* owner;
    std::shared_ptr<detail::Life> life;
    Handler fn;
  };
  std::vector<E> entries_;
  int next_ = 0;
};

class SkeletonAnimation : public Component {
 public:
  // Settings: the skeleton data resource ("Animations/<name>"), the skin and the animation set
  // at creation (on track 0), the speed and the clock.
  std::string skeletonDataAsset;
  std::string initialSkinName;
  std::string animationName;
  bool loop = false;
  float timeScale = 1;
  bool unscaledTime = false;

  SkeletonCallbacks<TrackEntry&> start;
  SkeletonCallbacks<TrackEntry&> complete;
  SkeletonCallbacks<TrackEntry&> end;
  SkeletonCallbacks<TrackEntry&, const SkeletonEventData&> event;

  void Awake() override;
  void Update() override;

  // Loads `skeletonDataAsset` (again with `overwrite`, clearing the tracks), then applies the
  // initial skin and animation.
  void Initialize(bool overwrite);
  // The same with data chosen by code.
  void Initialize(std::shared_ptr<const SkeletonData> data);
  bool valid() const { return data_ != nullptr; }
  const SkeletonData* skeletonData() const { return data_.get(); }

  // Starts an animation on a track now, dropping what the track played and queued. None (and a
  // log line) for an unknown animation or when no data is loaded.
  TrackEntryPtr SetAnimation(int track, const std::string& animation, bool loop);
  TrackEntryPtr SetAnimation(int track, const SkeletonAnimationData* animation, bool loop);
  // Queues an animation after the track's last one: it takes over `delay` seconds after that one
  // started, or, for a delay of 0 or less, at that one's end plus the delay.
  TrackEntryPtr AddAnimation(int track, const std::string& animation, bool loop, float delay);
  TrackEntryPtr GetCurrent(int track) const;
  void ClearTracks();
  void ClearTrack(int track);

  bool SetSkin(const std::string& skin);
  const std::string& skinName() const { return skin_; }
  // Puts the parts back to their set-up pose; there are no parts to pose here.
  void SetSlotsToSetupPose() {}

  // Advances every track by `dt` seconds of the skeleton's own time (before `timeScale`); Step(0)
  // delivers at once the start and time-0 notifications of entries just set.
  void Step(float dt);

  static auto Fields() {
    return std::tuple{Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset),
                      Field("initialSkinName", &SkeletonAnimation::initialSkinName),
                      Field("animationName", &SkeletonAnimation::animationName),
                      Field("loop", &SkeletonAnimation::loop),
                      Field("timeScale", &SkeletonAnimation::timeScale),
                      Field("unscaledTime", &SkeletonAnimation::unscaledTime)};
  }

 private:
  struct Track {
    TrackEntryPtr current;
    std::vector<TrackEntryPtr> queue;
  };
  Track* GetTrack(int track, bool create);
  void StepTrack(int index, double dt);
  // Fires the events and completions of `e` between entry times a (exclusive) and b (inclusive).
  // False when a handler replaced the entry or destroyed the object.
  bool FireSpan(int index, const TrackEntryPtr& e, double a, double b);
  bool StillCurrent(int index, const TrackEntryPtr& e) const;

  std::shared_ptr<const SkeletonData> data_;
  std::string skin_;
  std::vector<Track> tracks_;
};

}  // namespace engine
