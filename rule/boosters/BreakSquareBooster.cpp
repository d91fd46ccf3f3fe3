/*
 * Blasts a chosen slot together with its neighbours, and supplies the animation object that the
 * hammer and cross-line boosters derive from. That object gathers the skeleton's animations in
 * Setup, and a state number is an index into that list: SetState starts the matching animation,
 * Update poses the picture by its progress, and the track's callbacks drive ShowFx and the next
 * state. Logic aims, waits for confirmation, plays the animation, hits the targets at a fixed
 * moment and waits for IsDone or a time limit. Only then does it kill the object, give clicks back
 * and end the booster.
 */
#include "rule/boosters/BreakSquareBooster.h"

#include <algorithm>

#include "board/contents/IBigObject.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/view/GameCamera.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "rule/boosters/BoosterAssistant.h"

// ---- animation object ----

void BreakSquareBoosterAnim::Initialize() {
  ILiveContent::Initialize();
  StartCoroutine(Setup(), "Setup");
}

engine::Routine BreakSquareBoosterAnim::Setup() {
  skeleton = gameObject()->GetComponent<engine::SkeletonAnimation>();
  if (engine::SkeletonAnimation* s = skeleton.get()) {
    // Removing first keeps a repeated Setup from registering the handlers twice, which would run
    // each event twice.
    s->complete.Remove(this);
    s->event.Remove(this);
    s->complete.Add(this, [this](engine::TrackEntry& e) { OnComplete(e); });
    s->event.Add(this, [this](engine::TrackEntry& e, const engine::SkeletonEventData& ev) { OnEvent(e, ev); });
    anims.clear();
    // The order in the skeleton data decides which animation a state plays. The pointers refer to
    // that data, so it must outlive anims.
    if (const engine::SkeletonData* data = s->skeletonData())
      for (const auto& a : data->animations) anims.push_back(&a);
  } else {
    engine::Log::Warn("{}: no skeletal animation", gameObject()->name);
  }
  // The picture stays hidden until SetAnim shows it, so it is not seen before its animation
  // starts.
  ShowPicture(false);
  IsInit = true;
  co_await engine::NextFrame();
}

void BreakSquareBoosterAnim::ShowPicture(bool shown) {
  if (engine::SpriteRenderer* r = skeRenderer.get()) r->gameObject()->SetActive(shown);
}

void BreakSquareBoosterAnim::Update() {
  engine::SpriteRenderer* r = skeRenderer.get();
  engine::SkeletonAnimation* s = skeleton.get();
  if (!r || !s || !r->gameObject()->activeSelf()) return;
  const engine::TrackEntryPtr entry = s->GetCurrent(0);
  // A track of zero length would otherwise divide by zero in the next line.
  if (!entry || entry->duration() <= 0) return;
  // Track time may run past the duration, so progress is capped at 1 and Pose gets a value from 0
  // to 1.
  Pose(*r->transform(), float(std::min(1.0, entry->trackTime / entry->duration())));
}

void BreakSquareBoosterAnim::Pose(engine::Transform& picture, float t) const {
  // Falls from a slot and a half above until the blast, then swells and fades.
  const float fall = std::min(1.f, t / 0.8f);
  // The height is 1.5 at t 0, 1.125 at t 0.4 and 0 from t 0.8 on, so the fall speeds up towards
  // the slot.
  picture.localPosition = engine::Vector3(0, 1.5f * (1 - fall * fall), picture.localPosition->z);
  // Grows from 1 at t 0.8 to 1.4 at t 1.
  const float swell = t < 0.8f ? 1.f : 1.f + 2.f * (t - 0.8f);
  picture.localScale = engine::Vector3(swell, swell, 1);
}

// An unknown state counts as 0 seconds, which leaves the margin as the main part of a caller's
// time limit.
float BreakSquareBoosterAnim::StateLength(int s) const {
  return s >= 0 && s < int(anims.size()) && anims[size_t(s)] ? anims[size_t(s)]->duration : 0.f;
}

void BreakSquareBoosterAnim::SetState(int s) {
  state = s;
  // A state outside the list gives a null animation: SetAnim then shows the picture but starts no
  // track.
  const engine::SkeletonAnimationData* a = s >= 0 && s < int(anims.size()) ? anims[size_t(s)] : nullptr;
  const bool loop = s >= 0 && s < int(stateLoop.size()) && stateLoop[size_t(s)];
  StartCoroutine(SetAnim(a, loop), "SetAnim");
}

engine::Routine BreakSquareBoosterAnim::SetAnim(const engine::SkeletonAnimationData* animation, bool loop) {
  co_await engine::EndOfFrame();
  ShowPicture(true);
  if (engine::SkeletonAnimation* s = skeleton.get(); s && animation) s->SetAnimation(0, animation, loop);
}

void BreakSquareBoosterAnim::ChangeState() {
  // A state with no successors is final, and the object stays in it.
  if (state < 0 || state >= int(nextStates.size()) || nextStates[size_t(state)].empty()) return;
  SetState(Utils::GetRandom(nextStates[size_t(state)]));
}

void BreakSquareBoosterAnim::OnComplete(engine::TrackEntry&) {
  // State 0 keeps its last picture until the booster kills the object. Other states hide it, clear
  // the track and move on to a successor if they have one.
  if (state == 0) return;
  ShowPicture(false);
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  ChangeState();
}

void BreakSquareBoosterAnim::OnEvent(engine::TrackEntry&, const engine::SkeletonEventData& e) {
  if (e.name != "attack") return;
  // Both calls are virtual, so a derived object changes the effect and the sound without handling
  // the event itself.
  ShowFx();
  AudioAssistant::Shot(AttackSound());
}

void BreakSquareBoosterAnim::ShowFx() {
  if (GameCamera* camera = GameCamera::main.get()) camera->Shake(1.0f);
  // No particle effect among the children: the booster may go on at once.
  IsDone = true;
}

// ---- booster ----

std::vector<Slot*> BreakSquareBooster::Targets(Slot* s) {
  std::vector<Slot*> list;
  if (!s) return list;
  // Two sides may lead to the same slot, so each neighbour is taken once; s itself is added last.
  for (auto& [side, ref] : s->nearSlot)
    if (Slot* n = ref.get(); n && side != Side::Null && n != s && std::find(list.begin(), list.end(), n) == list.end())
      list.push_back(n);
  list.push_back(s);
  std::vector<Slot*> resolved = BigObjectHelper::ConvertListBigObject(list);
  std::vector<Slot*> unique;
  // Duplicates are dropped a second time, because several cells of one big object can resolve to
  // the same slot, which would then be hit more than once.
  for (Slot* x : resolved)
    if (x && std::find(unique.begin(), unique.end(), x) == unique.end()) unique.push_back(x);
  return unique;
}

void BreakSquareBooster::HighLightSlot(Slot* s) { HighlightChoice(s, s ? Targets(s) : std::vector<Slot*>{}); }

void BreakSquareBooster::OnClick(Slot* s) {
  if (!s) return;
  slot = s;
  HighLightSlot(s);
}

engine::Routine BreakSquareBooster::Logic() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->ShowImageTutorial(itemID);
  candidates.clear();
  for (auto& [position, ref] : Slot::allActive)
    if (ref.IsPresent()) candidates.push_back(ref);
  if (!candidates.empty()) {
    // A random first aim, so there is a highlighted choice before the player taps.
    slot = Utils::GetRandom(candidates);
    HighLightSlot(slot.get());
  }
  auto isCandidate = [this] {
    return slot.IsPresent() &&
           std::any_of(candidates.begin(), candidates.end(), [&](const engine::Ref<Slot>& c) { return c == slot; });
  };
  bool confirmed = false;
  engine::Routine aim =
      ChooseAndConfirm([this](Slot* s) { OnClick(s); }, isCandidate, [this] { UnHighlightSlot(); }, &slot, &confirmed);
  co_await std::move(aim);
  if (!confirmed) co_return;

  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  engine::Ref<LevelRule> rule = SessionInfo::current ? SessionInfo::current->rule : engine::Ref<LevelRule>();
  if (LevelRule* r = rule.get()) r->disableClick = true;
  // A separate Ref, so the blast stays on the confirmed slot even if slot changes while the
  // animation plays.
  engine::Ref<Slot> chosen = slot;
  engine::Ref<BreakSquareBoosterAnim> animRef;
  engine::Routine play = PlayAnimation("BreakSquareBoosterAnim", chosen.get()->transform()->position(),
                                       OnLeftHalf(chosen.get()), int(BreakSquareBoosterState::tha_bom), &animRef);
  co_await std::move(play);
  const double animStart = engine::Time::time;
  // The blast is tied to game time, 2.1 seconds after PlayAnimation returns, and not to the attack
  // event.
  const double hitAt = engine::Time::time + 2.1;
  auto hitTime = [hitAt] { return engine::Time::time >= hitAt; };
  co_await engine::Until(hitTime);

  if (chosen.IsPresent()) {
    // Worked out anew instead of reusing the highlighted list, so the hits follow the board as it
    // is at the blast.
    std::vector<Slot*> targets = Targets(chosen.get());
    auto context = std::make_shared<HitContext>(targets, HitReason::BombExplosion);
    for (Slot* t : targets)
      if (engine::IsPresent(t)) t->HitAndScore(context);
  }

  // With no animation object there is nothing to wait for, and the booster goes straight on to
  // record its use.
  if (animRef.IsPresent()) {
    // The watchdog counts from the start of the animation.
    const float limit = float(animStart + animRef.get()->StateLength(0) + kWatchdogMargin - engine::Time::time);
    engine::Routine wait = WaitForAnimation(animRef, limit, "BreakSquareBooster");
    co_await std::move(wait);
    if (animRef.IsPresent()) animRef.get()->Kill();
  }

  if (LevelRule* r = rule.get()) r->matchDate += 1;
  OnBoosterUsed();
  if (LevelRule* r = rule.get()) r->eachMoveReaction += 1;
  // Clicks return after the hits, the wait and the counters, so the player cannot act on the board
  // in the middle of the blast.
  if (LevelRule* r = rule.get()) r->disableClick = false;
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
  // Comes last, since the steps above still use this booster.
  Kill();
}
