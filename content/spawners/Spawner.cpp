/*
 * Turns hits reported for the whole board into spawns. A spawner listens to the project's hit
 * event from Initialize to OnKill; Fires filters each context, then OnFire and a new SpawnItem
 * coroutine follow. LoNuong picks a chip and lets a flying icon's arrival place the cake, while
 * TokenSpawner makes its token once and shows it again on later firings. ThungTao adds skeleton
 * animation, where the end of one clip starts the next.
 */
#include "content/spawners/Spawner.h"

#include <memory>

#include "board/contents/IChip.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/contract/AdjacentMatch.h"
#include "content/spawners/Token.h"
#include "content/watch/Watchdog.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/values/ItemID.h"
#include "kit/values/PlayRandom.h"
#include "rule/effects/CollectionEffect.h"

// ---- Spawner ----

void Spawner::Initialize() {
  IBlock::Initialize();
  Project::onHitSolution.Add(this, [this](HitContext* context) { OnContentDestroyed(context); });
}

void Spawner::OnKill() {
  // The handler captures a raw `this`, so it must be off the event before the spawner goes away.
  Project::onHitSolution.RemoveAll(this);
  IBlock::OnKill();
}

bool Spawner::Fires(const HitContext* context) const {
  if (!context) return false;
  Slot* own = slot.get();
  if (!own) return false;
  if (context->reason == HitReason::Matching) return AdjacentMatch::FirstTouching(context, own) != nullptr;
  // A match has already returned above, so only a bomb's group is searched for the own slot; other
  // reasons never fire.
  if (context->reason == HitReason::BombExplosion)
    for (const auto& s : context->group)
      if (s.get() == own) return true;
  return false;
}

void Spawner::OnContentDestroyed(HitContext* context) {
  if (!Fires(context)) return;
  OnFire();
  StartCoroutine(SpawnItem());
}

// ---- LoNuong ----

engine::Routine LoNuong::SpawnItem() {
  IChip* cake = Content::GetTemplate<IChip>([](IChip* c) { return c->itemID == ItemID::BanhNuong; });
  if (!cake) {
    engine::Log::Error("LoNuong: there is no chip template of the baked cake");
    co_return;
  }
  std::vector<Slot*> plain;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && dynamic_cast<ICommonChip*>(s->GetCurrentContent())) plain.push_back(s);
  // Past this line the random draw has at least one slot to choose from.
  if (plain.empty()) co_return;
  engine::Ref<Slot> target = plain[size_t(PlayRandom::Range(0, int(plain.size())))];

  // On the heap and shared, since the icon may arrive after this routine has stopped waiting.
  auto complete = std::make_shared<bool>(false);
  engine::Ref<IChip> made(cake);
  auto bake = [complete, target, made] {
    *complete = true;
    // Slot and template are tested on landing, because either may have gone during the flight.
    if (target && made && FieldAssistant::HasMain())
      FieldAssistant::main()->Add(made.get(), target.get(), ItemColor::Unknown, false);
  };
  CollectionEffect* fx = nullptr;
  try {
    fx = Content::Emit<CollectionEffect>(collectionEffect);
  } catch (const std::exception& e) {
    engine::Log::Warn("LoNuong: the flying icon {} cannot be made: {}", collectionEffect, e.what());
  }
  if (!fx) {
    // Without an icon the cake is placed at once, so a missing effect costs only the animation.
    bake();
    co_return;
  }
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
      fx->transform()->SetParent(folder, false);
  fx->transform()->localPosition = engine::Vector3::zero();
  fx->transform()->localScale = engine::Vector3::one();
  fx->transform()->SetRotation(0);
  if (Slot* own = slot.get()) fx->transform()->SetPosition(own->transform()->position());
  fx->SetItem(cake, ItemColor::Unknown);
  fx->SetTarget(target->transform());
  // Keeps a callback the effect already had and runs it first.
  auto before = fx->onReach;
  fx->onReach = [before, bake] {
    if (before) before();
    bake();
  };
  fx->Play();
  // The wait only holds this routine open; the cake itself is placed by bake.
  std::function<bool()> flying = [complete] { return !*complete; };
  engine::Routine waiting = Watchdog::While(flying, kFlightTime, "LoNuong: the flying cake");
  co_await std::move(waiting);
}

// ---- tokens ----

template <class T>
engine::Routine TokenSpawner<T>::SpawnItem() {
  co_await engine::Seconds(wait);
  // Only the first firing makes the token; later ones reactivate the same object.
  if (!token.IsPresent()) {
    T* templ = Content::GetTemplate<T>(std::function<bool(T*)>{});
    T* made = nullptr;
    if (templ) try {
        made = Content::Emit<T>(templ);
      } catch (const std::exception& e) {
        engine::Log::Warn("{}: the token cannot be made: {}", gameObject()->name, e.what());
      }
    // Covers both a missing template and a failed Emit; token stays empty, so the next firing
    // tries again.
    if (!made) co_return;
    made->transform()->SetParent(transform(), false);
    made->transform()->localPosition = engine::Vector3(0, 0.3f, 0);
    token = made;
  } else {
    token->gameObject()->SetActive(true);
  }
  // Started on the spawner, not on the token, and awaited until the token's collection is over.
  co_await this->StartCoroutine(token->Destroying());
}

// The template's body is in this source file, so each token type used elsewhere needs its
// instantiation here.
template class TokenSpawner<Apple>;
template class TokenSpawner<Coconut>;

engine::Routine Token::Destroying() {
  if (SessionInfo* session = SessionInfo::current.get()) session->AddScorePoint(kPoints);
  // Points and announcement come before the wait, so goals hear of the token while its effect is
  // still showing.
  Project::onSlotContentPrepareToDestroy.Invoke(this);
  if (engine::GameObject* shown = effect.get()) shown->SetActive(true);
  co_await engine::Seconds(wait);
  // The effect is looked up again because it may have been destroyed during the wait.
  if (engine::GameObject* shown = effect.get(); shown && effect.IsPresent()) shown->SetActive(false);
}

// ---- ThungTao ----

void ThungTao::Start() {
  Spawner::Start();
  if (engine::SkeletonAnimation* s = skeleton.get()) {
    // Removing first keeps a single handler if Start runs again; the name list is cleared for the
    // same reason.
    s->complete.Remove(this);
    s->complete.Add(this, [this](engine::TrackEntry& entry) { OnComplete(entry); });
    anims.clear();
    if (const engine::SkeletonData* data = s->skeletonData())
      for (const auto& a : data->animations) anims.push_back(a.name);
  }
}

std::string ThungTao::Anim(State state) const {
  const size_t i = size_t(state);
  // The enum value is a position in the skeleton's own order: anlan1 is 2 and takes the third
  // name. A shorter list gives an empty name, on which SetAnim does nothing.
  return i < anims.size() ? anims[i] : std::string();
}

void ThungTao::OnFire() { StartCoroutine(SetAnim(Anim(State::anlan1), false), "SetAnim"); }

// `anim` is taken by value so that the routine owns its copy across the suspension; callers pass
// temporaries.
engine::Routine ThungTao::SetAnim(std::string anim, bool isLoop) {
  engine::SkeletonAnimation* s = skeleton.get();
  if (!s || anim.empty()) co_return;
  s->ClearTracks();
  co_await engine::EndOfFrame();
  if (engine::SkeletonAnimation* again = skeleton.get()) again->SetAnimation(0, anim, isLoop);
  PlayAnimation(anim);
}

void ThungTao::OnComplete(engine::TrackEntry& entry) {
  // Tests the finished clip by name, so completions of the looping idle do not match and the loop
  // is not restarted.
  if (entry.ToString() == "anlan1") StartCoroutine(SetAnim(Anim(State::idle), true), "SetAnim");
}
