/*
 * Drives the chest's skeleton from one current state. Start collects the animations and subscribes
 * to the skeleton, SetState records a state and queues its animation for the end of the frame, and
 * each completion leads back through OnComplete and ChangeState to a possible next SetState. Start
 * has to run before SetState can find an animation.
 */
#include "retention/cards/StarChestAnim.h"

#include "engine/Random.h"

// Indexed by state value. An empty list means the chest stays in that state when its animation
// completes.
const std::array<std::vector<StarChestAnim::State>, StarChestAnim::kStates> StarChestAnim::nextStates{
    std::vector<State>{}, {}, {}, {}, {}, {State::idle}};

void StarChestAnim::Start() { StartCoroutine(StartRoutine(), "StarChestAnimStart"); }

engine::Routine StarChestAnim::StartRoutine() {
  skeleton = gameObject()->GetComponent<engine::SkeletonAnimation>();
  if (engine::SkeletonAnimation* s = skeleton.get()) {
    // Drops listeners of an earlier run first, so completions and events are not handled twice.
    Unsubscribe();
    completeListener_ = s->complete.Add(this, [this](engine::TrackEntry& e) { OnComplete(e); });
    eventListener_ =
        s->event.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEventData& e) { OnEvent(e); });
    anims.clear();
    if (const engine::SkeletonData* data = s->skeletonData())
      for (const engine::SkeletonAnimationData& a : data->animations) anims.push_back(&a);
  }
  IsInit = true;
  co_await engine::NextFrame();
}

void StarChestAnim::Unsubscribe() {
  engine::SkeletonAnimation* s = skeleton.get();
  if (!s) return;
  if (completeListener_) s->complete.Remove(completeListener_);
  if (eventListener_) s->event.Remove(eventListener_);
  completeListener_ = eventListener_ = 0;
}

void StarChestAnim::OnDestroy() {
  Unsubscribe();
  ILiveContent::OnDestroy();
}

void StarChestAnim::SetState(State _state) {
  // The animation is looked up now, not at the end of the frame. With `anims` still empty it is
  // null, and SetAnim then changes only the picture.
  state = _state;
  const size_t n = size_t(_state);
  const engine::SkeletonAnimationData* animation = n < anims.size() ? anims[n] : nullptr;
  StartCoroutine(SetAnim(animation, stateLoop[n], _state));
}

// `shown` is passed along because `state` may already hold a later request when this resumes.
engine::Routine StarChestAnim::SetAnim(const engine::SkeletonAnimationData* animation, bool loop, State shown) {
  co_await engine::EndOfFrame();
  if (image.IsPresent() && size_t(shown) < stateSprites.size() && !stateSprites[size_t(shown)].empty())
    image->sprite = stateSprites[size_t(shown)];
  engine::SkeletonAnimation* s = skeleton.get();
  if (!s || !animation) co_return;
  s->SetAnimation(0, animation, loop);
  s->Step(0);
}

void StarChestAnim::OnComplete(engine::TrackEntry& entry) {
  // The owner goes first, so a SetState made in its callback decides which table ChangeState
  // reads.
  if (OnCompleteCallback) OnCompleteCallback(entry.name());
  ChangeState();
}

void StarChestAnim::ChangeState() {
  const std::vector<State>& next = nextStates[size_t(state)];
  if (next.empty()) return;
  SetState(next[size_t(engine::Random::Range(0, int(next.size())))]);
}

void StarChestAnim::OnEvent(const engine::SkeletonEventData& e) {
  if (OnEventCallback) OnEventCallback(e.name);
}
