/*
 * Runs the moss: its growth animation, the hits it takes from matches and explosions, and its
 * spread after a move. A single static listener serves all moss; it hits the moss beside a match
 * and counts matches and explosions in `crushed`. ReuReaction uses up one count per run instead of
 * growing. With no count left it picks a target slot, lets a neighbouring moss play the animation
 * towards it, waits, and then places the new Reu.
 */
#include "content/spreaders/Reu.h"

#include <algorithm>

#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "kit/Utils.h"
#include "kit/audio/AudioAssistant.h"

// ---- growth animation ----

void ReuAnim::Start() { StartCoroutine(Starting(), "Starting"); }

// Waits for the skeleton, then wires its events and lists its animations. Handlers are removed
// before they are added, so a second start does not double them. The list keeps the order of the
// skeleton data, because SetState uses the State value as its index.
engine::Routine ReuAnim::Starting() {
  while (!skeleton.IsPresent()) co_await engine::NextFrame();
  engine::SkeletonAnimation* s = skeleton.get();
  s->event.Remove(this);
  s->event.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEventData&) {
    if (animEvent) animEvent();
  });
  s->complete.Remove(this);
  s->complete.Add(this, [this](engine::TrackEntry&) { ShowRenderer(false); });
  anims.clear();
  if (const engine::SkeletonData* data = s->skeletonData())
    for (const auto& a : data->animations) anims.push_back(&a);
  ShowRenderer(false);
  IsInit = true;
}

// State trai has the value 2 and plays the third animation. Before Starting has filled `anims`, or
// when the skeleton has too few animations, the state is stored but nothing plays.
void ReuAnim::SetState(State value) {
  state = value;
  const size_t index = size_t(value);
  if (!skeleton.IsPresent() || index >= anims.size()) return;
  StartCoroutine(Play(anims[index]), "Play");
}

engine::Routine ReuAnim::Play(const engine::SkeletonAnimationData* animation) {
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  co_await engine::EndOfFrame();
  // `state` must be set by now, as it decides the angle the tendril is shown at.
  ShowRenderer(true);
  if (engine::SkeletonAnimation* s = skeleton.get()) s->SetAnimation(0, animation, false);
}

void ReuAnim::ShowRenderer(bool shown) {
  engine::GameObject* tendril = renderer.get();
  if (!tendril) return;
  if (shown) {
    // The tendril is drawn growing to the right; it is turned towards the state's side.
    static constexpr float kAngle[] = {90, 0, 180, 270};
    // Indexed by State: len (0) gives 90 degrees, trai (2) gives 180.
    tendril->transform()->localRotation = kAngle[int(state)];
  }
  tendril->SetActive(shown);
}

// ---- moss ----

namespace {
// The handle of the one listener shared by all moss.
int hitListener = 0;

bool IsMoss(const Slot* slot) {
  auto* moss = slot ? dynamic_cast<Reu*>(slot->GetCurrentContent()) : nullptr;
  return moss && !moss->destroying();
}
}  // namespace

// Each new moss replaces the shared listener rather than adding to it, so ten mosses still lead to
// one call per solution and a match is not counted ten times.
void Reu::Initialize() {
  BoardContent::Initialize();
  Project::onHitSolution.Remove(hitListener);
  hitListener = Project::onHitSolution.Add(&Reu::OnContentDestroyed);
}

void Reu::OnContentDestroyed(HitContext* context) {
  if (!context) return;
  // An explosion only counts here, once however many mosses its group holds; this listener does
  // not hit them.
  if (context->reason == HitReason::BombExplosion) {
    for (const engine::Ref<Slot>& s : context->group)
      if (s.IsPresent() && dynamic_cast<Reu*>(s->GetCurrentContent())) {
        ++crushed;
        return;
      }
    return;
  }
  if (context->reason != HitReason::Matching) return;
  std::vector<Slot*> mosses;
  for (const engine::Ref<Slot>& s : context->group) {
    if (!s.IsPresent() || !dynamic_cast<ICommonChip*>(s->GetCurrentContent())) continue;
    for (Side side : Utils::straightSides) {
      Slot* near = (*s)[side];
      // A moss touched by two chips of the match is listed once and so takes one hit.
      if (IsMoss(near) && std::find(mosses.begin(), mosses.end(), near) == mosses.end()) mosses.push_back(near);
    }
  }
  // Hits start only after the whole group has been examined, so they cannot change which mosses
  // are found.
  for (Slot* moss : mosses) moss->HitAndScore();
  if (!mosses.empty()) ++crushed;
}

engine::Routine Reu::Destroying() {
  AddPoints(kDestroyReward);
  AudioAssistant::Shot("Tazlet_BreakMoss");
  if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait("Destroying");
  else co_await engine::NextFrame();
}

// ---- growth ----

bool ReuReaction::CanGrowInto(const Slot* slot) {
  if (!slot || !slot->isActiveSlot || slot->block.IsPresent() || IsMoss(slot)) return false;
  IChip* chip = slot->chip();
  // An empty slot qualifies. A chip must be a common one and not already on its way out.
  return !engine::IsPresent(chip) || (dynamic_cast<ICommonChip*>(chip) && !chip->destroying());
}

engine::Routine ReuReaction::React() {
  {
    // The braces release the lock before the routine first waits.
    std::lock_guard<std::mutex> hold(newLock);
    if (Reu::crushed > 0) {
      // One count is spent per run: at 2, this run and the next both skip their growth, unless
      // Reset clears the count in between.
      --Reu::crushed;
      co_return;
    }
  }
  std::vector<Slot*> mosses;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); IsMoss(s)) mosses.push_back(s);
  if (mosses.empty()) co_return;

  std::vector<Slot*> candidates;
  for (Slot* moss : mosses)
    for (Side side : Utils::straightSides) {
      Slot* near = moss->nearStraightSlot.Get(side).get();
      if (CanGrowInto(near) && std::find(candidates.begin(), candidates.end(), near) == candidates.end())
        candidates.push_back(near);
    }
  if (candidates.empty()) co_return;

  // Held as a Ref because the slot has to be checked again after the wait.
  engine::Ref<Slot> target = Utils::GetRandom(candidates);
  // The source lies on one side of the target and grows the other way.
  std::vector<std::pair<Slot*, ReuAnim::State>> sources;
  for (Side side : Utils::straightSides) {
    Slot* near = (*target)[side];
    if (!IsMoss(near)) continue;
    // A source on the target's right grows left (trai), one above it grows down (xuong).
    const ReuAnim::State towards = side == Side::Right  ? ReuAnim::State::trai
                                   : side == Side::Top  ? ReuAnim::State::xuong
                                   : side == Side::Left ? ReuAnim::State::phai
                                                        : ReuAnim::State::len;
    sources.emplace_back(near, towards);
  }
  // With no source found, the moss still grows, just without an animation.
  if (!sources.empty()) {
    const auto [source, towards] = Utils::GetRandom(sources);
    if (ReuAnim* a = static_cast<Reu*>(source->GetCurrentContent())->anim.get()) a->SetState(towards);
  }

  // A fixed wait; it does not depend on the animation reporting its end.
  co_await engine::Seconds(kGrowSeconds);
  // The cell may have changed while the moss grew.
  if (target.IsPresent() && CanGrowInto(target.get()) && FieldAssistant::HasMain())
    FieldAssistant::main()->Add<Reu>(target.get(), ItemColor::Unknown, false);
  // Reached even when the target no longer qualifies and nothing was placed.
  co_yield ReactionResult::Complete;
}
