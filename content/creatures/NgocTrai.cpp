/*
 * Moves a chip between closed, open and destroyed, playing a single clip on each change and a
 * resting loop once an opening or closing clip completes. Blows and matches open it and then
 * destroy it, while React counts down the open moves and closes it. Changes go through
 * state(value), which keeps the looks, the count and the clip in step.
 */
#include "content/creatures/NgocTrai.h"

#include "engine/Log.h"
#include "kit/audio/AudioAssistant.h"

void NgocTrai::Start() {
  BoardContent::Start();
  anims.clear();
  if (engine::SkeletonAnimation* player = skeleton.get()) {
    player->complete.Remove(this);
    player->complete.Add(this, [this](engine::TrackEntry& entry) { OnComplete(entry); });
    if (const engine::SkeletonData* data = player->skeletonData())
      for (const engine::SkeletonAnimationData& a : data->animations) anims.push_back(&a);
  }
  if (int(anims.size()) < kClips)
    engine::Log::Error(
        "NgocTrai \"{}\": the skeleton has {} clips, it needs {} (destroyed, closing, closed, open, "
        "opening)",
        gameObject()->name, anims.size(), kClips);
  // Comes after the list is filled, because SetAnim starts no clip whose index lies past its end.
  state(State::CLOSE);
}

void NgocTrai::state(State value) {
  _state = value;
  if (engine::GameObject* closed = closedLook.get()) closed->SetActive(value == State::CLOSE);
  if (engine::GameObject* open = openLook.get()) open->SetActive(value == State::OPEN);
  switch (value) {
    case State::DESTROY:
      SetAnim(kDestroyed, false);
      break;
    case State::OPEN:
      openTime = 2;
      SetAnim(kOpening, false);
      break;
    case State::CLOSE:
      SetAnim(kClosing, false);
      break;
  }
}

void NgocTrai::SetAnim(int clip, bool loop) {
  // These flags record the clip last asked for, even when the skeleton cannot play it, and
  // OnComplete relies on them.
  isDong = clip == kClosing;
  isMo = clip == kOpening;
  if (isDong) AudioAssistant::Shot("NgocTraiClose");
  engine::SkeletonAnimation* player = skeleton.get();
  if (!player || clip >= int(anims.size())) return;
  player->SetAnimation(0, anims[size_t(clip)], loop);
}

void NgocTrai::OnComplete(engine::TrackEntry& entry) {
  if (int(anims.size()) < kClips) return;
  // If closing has begun since, a late end of the opening clip must not start the open rest over
  // it; the other branch guards the reverse.
  if (entry.animation == anims[kOpening] && !isDong) SetAnim(kRestOpen, true);
  else if (entry.animation == anims[kClosing] && !isMo) SetAnim(kRestClosed, true);
}

int NgocTrai::Hit(HitContextPtr context) {
  if (!isActiveContent()) return 0;
  switch (_state) {
    case State::CLOSE:
      state(State::OPEN);
      return 0;
    case State::OPEN:
      // Set before the base hit, so a further hit finds DESTROY and returns 0.
      state(State::DESTROY);
      return BoardContent::Hit(std::move(context));
    case State::DESTROY:
      break;
  }
  return 0;
}

void NgocTrai::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  Slot* own = slot.get();
  if (!own) return;
  if (!AdjacentMatch::FirstStraightNeighbour(context, own)) return;
  if (_state == State::CLOSE) state(State::OPEN);
  else if (_state == State::OPEN) own->HitAndScore();
}

engine::Routine NgocTrai::Destroying() { return OneHitEnd(); }

void NgocTrai::React() {
  if (_state != State::OPEN) return;
  const int before = openTime;
  openTime -= 1;
  // Opening sets the count to 2: the first call leaves 1 and the oyster stays open, the second
  // sees 1 and closes it.
  if (before == 1) state(State::CLOSE);
}

engine::Routine NgocTraiReaction::React() {
  ForEachOnBoard([](NgocTrai* oyster) { oyster->React(); });
  co_return;
}
