/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue of
 * followers. Step scales the frame time and gives it to StepTrack for each track, which advances
 * the entry, has FireSpan raise the events of the time just passed, and moves on to the next entry
 * when it is due. Handlers run in the middle of this and may replace entries, clear tracks or
 * destroy the component, so the stepping code asks StillCurrent after a callback before it goes
 * on.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr double kEps = 1e-5;  // frame times add up with rounding; a time reached within this counts
// name() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoName;
}  // namespace

const std::string& TrackEntry::name() const { return animation ? animation->name : kNoName; }

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Initialize(bool overwrite) {
  if (data_ && !overwrite) return;
  if (skeletonDataAsset.empty()) {
    if (overwrite) Initialize(std::shared_ptr<const SkeletonData>{});
    return;
  }
  auto data = SkeletonData::Load(skeletonDataAsset);
  // A failed load returns before anything is cleared, so an overwrite that fails leaves the old
  // data, skin and tracks in place.
  if (!data) {
    Log::Error("skeleton on '{}': no data '{}'", name(), skeletonDataAsset);
    return;
  }
  Initialize(data);
}

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
  // Tracks are dropped here without raising `end`, unlike in ClearTracks.
  tracks_.clear();
  data_ = std::move(data);
  skin_.clear();
  if (!data_) return;
  // The first skin stands in when initialSkinName is empty or unknown, since a failed SetSkin
  // changes nothing.
  skin_ = data_->skins.empty() ? std::string() : data_->skins.front();
  if (!initialSkinName.empty()) SetSkin(initialSkinName);
  if (!animationName.empty()) SetAnimation(0, animationName, loop);
}

bool SkeletonAnimation::SetSkin(const std::string& skin) {
  if (!data_ || !data_->HasSkin(skin)) {
    Log::Warn("skeleton on '{}' has no skin '{}'", gameObject() ? name() : std::string(), skin);
    return false;
  }
  skin_ = skin;
  return true;
}

SkeletonAnimation::Track* SkeletonAnimation::GetTrack(int track, bool create) {
  if (track < 0) return nullptr;
  if (size_t(track) >= tracks_.size()) {
    if (!create) return nullptr;
    // Asking for track 3 on an empty list makes four slots. The pointer returned must not be kept
    // across later growth or a ClearTracks.
    tracks_.resize(size_t(track) + 1);
  }
  return &tracks_[size_t(track)];
}

TrackEntryPtr SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)].current;
}

bool SkeletonAnimation::StillCurrent(int index, const TrackEntryPtr& e) const {
  // Compares the entry itself, not its animation: setting the same animation again makes a new
  // entry, and the old one no longer counts.
  return !IsDestroyed() && size_t(index) < tracks_.size() && tracks_[size_t(index)].current == e;
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool looping) {
  const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!a) {
    Log::Warn("skeleton on '{}': no animation '{}'", name(), animation);
    return nullptr;
  }
  return SetAnimation(track, a, looping);
}

TrackEntryPtr SkeletonAnimation::SetAnimation(int track, const SkeletonAnimationData* animation, bool looping) {
  if (!data_ || !animation || track < 0) {
    Log::Warn("skeleton on '{}': cannot set an animation on track {}", name(), track);
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = animation;
  entry->trackIndex = track;
  entry->loop = looping;
  Track* t = GetTrack(track, true);
  TrackEntryPtr old = std::move(t->current);
  t->queue.clear();
  t->current = entry;
  // Raised once the new entry is in place, so a handler sees it as current and may replace it in
  // turn; the entry returned may then already be out of play.
  if (old) end.Invoke(*old);
  return entry;
}

TrackEntryPtr SkeletonAnimation::AddAnimation(int track, const std::string& animation, bool looping, float delay) {
  const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animation) : nullptr;
  if (!a || track < 0) {
    Log::Warn("skeleton on '{}': no animation '{}'", name(), animation);
    return nullptr;
  }
  Track* t = GetTrack(track, true);
  auto entry = std::make_shared<TrackEntry>();
  entry->animation = a;
  entry->trackIndex = track;
  entry->loop = looping;
  TrackEntryPtr last = !t->queue.empty() ? t->queue.back() : t->current;
  if (!last) {
    // With nothing to follow, the entry becomes current at once and StepTrack lets the delay run
    // out before starting it.
    entry->delay = std::max(0.f, delay);
    t->current = entry;
    return entry;
  }
  // The delay is a time on the track clock of the entry before. Zero or less counts back from that
  // entry's duration: after 2 s, a delay of -0.5 switches at 1.5 and 0 switches at 2.
  entry->delay = delay > 0 ? delay : std::max(0.f, last->duration() + delay);
  t->queue.push_back(entry);
  return entry;
}

void SkeletonAnimation::ClearTrack(int track) {
  Track* t = GetTrack(track, false);
  if (!t) return;
  TrackEntryPtr old = std::move(t->current);
  t->current.reset();
  t->queue.clear();
  if (old) end.Invoke(*old);
}

void SkeletonAnimation::ClearTracks() {
  for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
  tracks_.clear();
}

void SkeletonAnimation::Update() { Step(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

void SkeletonAnimation::Step(float dt) {
  if (!data_) return;
  const double scaled = double(dt) * timeScale;
  // Size and destruction are tested anew each round because handlers may clear the tracks or
  // destroy the component.
  for (int i = 0; i < int(tracks_.size()) && !IsDestroyed(); ++i) StepTrack(i, scaled);
}

void SkeletonAnimation::StepTrack(int index, double remaining) {
  // Each round can end in a switch to the next entry. The bound stops handlers that keep queueing
  // entries of no length from holding the frame forever; time left after 64 rounds is dropped.
  for (int guard = 0; guard < 64; ++guard) {
    TrackEntryPtr e = tracks_[size_t(index)].current;
    if (!e) return;
    if (e->delay > 0 && !e->started_) {  // an entry added to an empty track waits first
      double wait = std::min<double>(remaining, e->delay);
      e->delay -= float(wait);
      // Time beyond the delay still plays: a step of 0.5 against a delay of 0.3 leaves 0.2 for the
      // animation.
      remaining -= wait;
      if (e->delay > kEps) return;
      e->delay = 0;
    }
    bool first = !e->started_;
    if (first) {
      e->started_ = true;
      start.Invoke(*e);
      if (!StillCurrent(index, e)) return;
    }
    const double step = remaining * e->timeScale;
    // An infinite start lets events at time 0 into the first window, which excludes its lower end.
    const double a = first ? -std::numeric_limits<double>::infinity() : e->trackTime;
    double b = e->trackTime + step;
    auto& queue = tracks_[size_t(index)].queue;
    TrackEntryPtr next = queue.empty() ? nullptr : queue.front();
    const bool switching = next && b + kEps >= next->delay;
    if (switching) b = std::max<double>(e->trackTime, next->delay);
    // Time past the switch goes to the next entry, turned back into unscaled time. At track time
    // 0.9 with 0.2 remaining, timeScale 2 and a switch at 1.0, the step would reach 1.3, so 0.3 /
    // 2 = 0.15 is left.
    const double leftover = switching && e->timeScale > 0 ? (e->trackTime + step - b) / e->timeScale : 0;
    e->trackTime = std::max(e->trackTime, b);
    if (!FireSpan(index, e, a, b)) return;
    if (!switching) return;
    // Looked up again because handlers in FireSpan may have resized the tracks since `queue` was
    // taken.
    auto& q = tracks_[size_t(index)].queue;
    if (q.empty() || q.front() != next) return;  // a handler changed the queue
    q.erase(q.begin());
    // The delay has been served on the old entry's clock; left as it is, the next round would wait
    // for it a second time.
    next->delay = 0;
    tracks_[size_t(index)].current = next;
    end.Invoke(*e);
    if (!StillCurrent(index, next)) return;
    remaining = std::max(0.0, leftover);
  }
}

bool SkeletonAnimation::FireSpan(int index, const TrackEntryPtr& e, double a, double b) {
  const double d = e->duration();
  const bool looping = e->loop && d > 0;
  struct Item {
    double time;
    int rank;  // at equal times: events of the ending cycle, the completion, events of the next
    const SkeletonEventData* event;
  };
  std::vector<Item> items;
  // The end of one window is the start of the next, so leaving out the start and including the end
  // raises a time on the border once.
  auto inWindow = [&](double t) { return a < t - kEps && t - kEps <= b; };
  const auto& events = e->animation->events;
  if (!looping) {
    for (const auto& ev : events)
      if (inWindow(ev.time)) items.push_back({ev.time, 0, &ev});
    if (inWindow(d)) items.push_back({d, 1, nullptr});
  } else {
    // The infinite start of a first span cannot be turned into a cycle number, so counting begins
    // at cycle 0.
    const double from = std::isfinite(a) ? std::max(0.0, a) : 0.0;
    const long kFirst = long(std::floor(from / d));
    const long kLast = long(std::floor((b + kEps) / d));
    for (long k = kFirst; k <= kLast; ++k) {
      for (const auto& ev : events) {
        double t = double(k) * d + ev.time;
        // With a duration of 1, an event at 1 in the first cycle and one at 0 in the second both
        // fall on time 1; ranks 0 and 2 put the completion between them.
        if (inWindow(t)) items.push_back({t, ev.time <= 0 && k > 0 ? 2 : 0, &ev});
      }
      // Cycle k begins where the one before ends, so cycle 0 has no completion to report.
      if (k >= 1 && inWindow(double(k) * d)) items.push_back({double(k) * d, 1, nullptr});
    }
  }
  // Stable, so events with the same time and rank keep the order of the data.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& x, const Item& y) { return x.time != y.time ? x.time < y.time : x.rank < y.rank; });
  for (const auto& it : items) {
    if (it.event) event.Invoke(*e, *it.event);
    else complete.Invoke(*e);
    // A handler that replaced the entry cancels the rest of its events, and false tells StepTrack
    // to stop too.
    if (!StillCurrent(index, e)) return false;
  }
  return true;
}

}  // namespace engine
