/*
 * Carries content through its life on the board: placed in a slot, hit, destroyed over several
 * frames, then parked in a pool or killed. A hit first takes off a layer if there is one; when
 * none is left, it starts the destruction routine, which plays the effect, detaches the content
 * from its slot and announces the end. The destroying flag keeps a second hit from starting
 * destruction again, and the shared list of gravity lockers keeps the board still until the
 * routine is done. Each way out of that sequence has to take the content off the list.
 */
#include "board/contents/ISlotContent.h"

#include <algorithm>
#include <exception>
#include <typeindex>
#include <unordered_map>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/ContentKinds.h"
#include "board/contents/IBigObject.h"
#include "board/contents/IBoardEffect.h"
#include "board/contents/IChip.h"
#include "board/contents/SimpleChip.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/view/SetSpriteColor.h"
#include "engine/Log.h"
#include "kit/content/Project.h"
#include "kit/pool/PoolManager.h"
#include "kit/values/Wrap32.h"

namespace {
// Null without a session or a rule; Hit then skips its birth date test.
LevelRule* CurrentRule() {
  SessionInfo* session = SessionInfo::current.get();
  return session ? session->rule.get() : nullptr;
}
}  // namespace

// On true the content has gone to the pool manager and the caller must not kill it. On false, also
// for null or without a pool manager, it still belongs to the caller.
bool ParkInPools(ISlotContent* content) {
  if (!content || !PoolManager::HasMain()) return false;
  // Only plain chips of the pooled template: a pool hands a piece out again as a clean copy of
  // its template, and a plain chip keeps nothing beyond its settings that cannot be reset. A
  // bomb's state machine and clips keep where they stood, so a bomb goes for good (and the
  // objects of a long level stay bounded all the same).
  const engine::GameObject* templ = content->original();
  if (templ && templ->name == PoolManager::kSimpleChip && dynamic_cast<SimpleChip*>(content)) {
    PoolManager::main()->StoreSimpleChip(content);
    return true;
  }
  return false;
}

// An entry whose object is gone would still make the list non-empty, and so hold the board still
// for nothing.
void ISlotContent::RemoveDeadGravityLockers() {
  std::erase_if(gravityLockers, [](const engine::Ref<ILiveContent>& r) { return !r.IsPresent(); });
}

bool ISlotContent::SerializeText(std::string&, std::string_view) { return false; }

// The components are looked up before "Awake" is played, since both play calls go through these
// fields and do nothing while they are null.
void ISlotContent::Initialize() {
  ILiveContent::Initialize();
  animator = GetComponent<ContentAnimator>();
  sound = GetComponent<ContentSound>();
  PlayAnimation("Awake");
  PlaySound("Awake");
}

// Content killed in the middle of its destruction may never reach the routine's own removal, so
// its locker entry is dropped here as well.
void ISlotContent::OnKill() {
  std::erase_if(gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
  ILiveContent::OnKill();
}

// The new value is stored before the hook runs, so an override sees the changed state; setting the
// same slot again wakes nothing.
void ISlotContent::SetSlot(Slot* value) {
  if (slot_.get() == value) return;
  slot_ = value;
  OnRestStateChanged();
}

void ISlotContent::SetDestroying(bool value) {
  if (destroying_ == value) return;
  destroying_ = value;
  OnRestStateChanged();
}

// Undoes what one use leaves behind, so that the next starts clean. The component references are
// taken again by Initialize, and the swap subscription must go because its callback holds this
// object.
void ISlotContent::ResetForReuse() {
  ILiveContent::ResetForReuse();
  SetSlot(nullptr);
  SetDestroying(false);
  igroneFxDie = false;
  context.reset();
  animator = nullptr;
  sound = nullptr;
  Project::onSwapSuccess.RemoveAll(this);
  std::erase_if(gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
}

void ISlotContent::PlayAnimation(const std::string& name) {
  if (ContentAnimator* clips = animator.get()) clips->Play(name);
}

void ISlotContent::PlaySound(const std::string& name) {
  if (ContentSound* sounds = sound.get()) sounds->Play(name);
}

void ISlotContent::OnPress() {
  PlayAnimation("Press");
  PlaySound("Press");
}

void ISlotContent::OnUnpress() {
  PlayAnimation("Unpress");
  PlaySound("Unpress");
}

engine::Routine ISlotContent::OnStartDestroying() { co_await engine::NextFrame(); }

bool ISlotContent::isActiveContent() const { return slot.IsPresent() && slot->isActiveSlot; }

// Points are returned at once, while destruction runs on in its coroutine; a refused hit gives 0
// and leaves the earlier context in place if it is refused before the context is stored. With a
// match date of 7, content born on 6 takes the hit, content born on 7 or 8 does not.
int ISlotContent::Hit(HitContextPtr hitContext) {
  if (!isActiveContent()) return 0;
  // Content born at or after the current board change does not take its hits.
  if (LevelRule* rule = CurrentRule(); rule && birthDate >= rule->matchDate) return 0;
  IDestroyable* destroyableContent = destroyable();
  if (destroyableContent && _destroying) return 0;
  context = std::move(hitContext);
  if (ILayered* layers = layered()) {
    // Layer 3 becomes 2: the content stays and pays the layer reward. Layer 1 becomes 0 and falls
    // through to destruction, which pays the destroy reward instead.
    const int left = WrapSub(layers->layer(), 1);
    layers->layer(left);
    if (left > 0) {
      layers->OnChangeLayer(left);
      return layers->destroyLayerReward();
    }
  }
  if (destroyableContent) {
    if (!gameObject()->activeInHierarchy()) return 0;
    StartCoroutine(DestroyingRoutine(), "Destroying");
    return destroyableContent->destroyReward();
  }
  return 0;
}

// The flag is tested again because it is set only in here: should the routine be started twice,
// the second run ends at once. Before the first wait, the item ids of everything in the slot are
// recorded, not just this content's own.
engine::Routine ISlotContent::DestroyingRoutine() {
  IDestroyable* destroyableContent = destroyable();
  if (!destroyableContent || _destroying) co_return;
  if (Slot* own = slot.get(); own && own->isPressed) own->OnUnpress();
  if (Slot* own = slot.get())
    for (ISlotContent* content : own->Content())
      if (content->itemID != ItemID::None && SessionInfo::current)
        SessionInfo::current->achievedItemList.push_back(content->itemID);

  // Flag and locker are both set before the first wait, so during the frames that follow further
  // hits on destroyable content are refused and nothing falls into the slot.
  SetDestroying(true);
  Project::onChipCrush.Invoke();
  gravityLockers.emplace_back(this);

  co_await OnStartDestroying();

  Project::onSlotContentPrepareToDestroy.Invoke(this);

  if (!igroneFxDie && !destroyingEffect.empty()) {
    // An effect the pool cannot give is no effect; destruction goes on.
    ILiveContent* effect = nullptr;
    // An exception leaving the routine here would skip the removal of the locker below, and the
    // board would stay still.
    try {
      if (PoolManager::HasMain()) effect = PoolManager::main()->GetFx(destroyingEffect);
    } catch (const std::exception& e) {
      engine::Log::Warn("{}: destroying effect \"{}\": {}", gameObject()->name, destroyingEffect, e.what());
    }
    if (effect) {
      effect->transform()->SetPosition(transform()->position());
      auto* fx = dynamic_cast<IBoardEffect*>(effect);
      if (const IColored* paint = colored(); paint && fx) fx->Repaint(paint->color());
      OnCreateDestroyingEffect(effect);
      if (fx) fx->Play();
    }
  }
  igroneFxDie = false;

  co_await destroyableContent->Destroying();

  // The locker goes only after Destroying() has finished, so the content's own closing animation
  // or wait also holds the board.
  std::erase_if(gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
  OnEndDestroying();
  if (Slot* own = slot.get()) own->DetachContent(this);

  Project::onSlotContentDestroyed.Invoke(this);
  Project::onSomeContentDestroyed.Invoke();

  // Comes last, since the listeners above are handed this object and parking or killing ends its
  // use.
  ParkOrKill();
}

void ISlotContent::ParkOrKill() {
  if (ParkInPools(this)) return;
  Kill();
}

std::vector<std::string> ISlotContent::GetAnimationNames() {
  std::vector<std::string> names{"Awake"};
  if (dynamic_cast<IChip*>(this)) names.push_back("Landing");
  names.push_back("Flashing");
  if (destroyable()) names.push_back("Destroying");
  if (layered()) names.push_back("LayerDown");
  for (const char* n : {"Unpress", "Press", "Pressed", "Idle"}) names.push_back(n);
  return names;
}

// A destroyable chip without layers has eight animation names and six sound names, as "Pressed"
// and "Idle" have no sound.
std::vector<std::string> ISlotContent::GetSoundNames() {
  auto names = GetAnimationNames();
  std::erase_if(names, [](const std::string& n) { return n == "Pressed" || n == "Idle"; });
  return names;
}

// The slot is set before AttachContent, so the slot receives content that already points to it. A
// null target leaves parent and slot as they were.
void ISlotContent::Setup(Slot* target) {
  if (!target) {
    engine::Log::Warn("{}: set up without a slot", gameObject()->name);
    return;
  }
  transform()->SetParent(target->transform(), false);
  transform()->localPosition = engine::Vector3::zero();
  transform()->localScale = engine::Vector3::one();
  SetSlot(target);
  target->AttachContent(this);
}

void ISlotContent::Repaint(ISlotContent* coloredObject, ItemColor color) {
  if (!coloredObject) return;
  IColored* paint = coloredObject->colored();
  if (!paint) return;
  paint->color(color);
  TintSprites(coloredObject->gameObject(), color);
}

void ISlotContent::TintSprites(engine::GameObject* object, ItemColor color) {
  if (!object) return;
  std::vector<SetSpriteColor*> switchers;
  object->GetComponentsInChildren<SetSpriteColor>(switchers, true);
  for (SetSpriteColor* s : switchers) s->SetColor(color, false);
}

// The subscription is keyed by this object, which lets StopFlashing and ResetForReuse remove it
// without keeping a handle.
void ISlotContent::Flashing() {
  PlayAnimation("Flashing");
  PlaySound("Flashing");
  Project::onSwapSuccess.Add(this, [this] { StopFlashing(); });
}

void ISlotContent::StopFlashing() {
  if (ContentAnimator* clips = animator.get()) clips->Complete("Flashing");
  Project::onSwapSuccess.Remove(this);
}

// Stopping the coroutines also cuts off a destruction under way, so its remaining steps never run;
// its locker entry is left to OnKill or ResetForReuse.
void ISlotContent::Hide() {
  SetDestroying(true);
  StopAllCoroutines();
  if (Slot* own = slot.get()) own->DetachContent(this);
  ParkOrKill();
}

namespace {
// The bits are independent: one content can carry several, such as chip and destroyable.
std::uint32_t KindsOf(const ISlotContent* self) {
  std::uint32_t kinds = 0;
  if (dynamic_cast<const IChip*>(self)) kinds |= kChipKind;
  if (dynamic_cast<const ICharacterChip*>(self)) kinds |= kCharacterChipKind;
  if (dynamic_cast<const IBigObject*>(self)) kinds |= kBigObjectKind;
  if (dynamic_cast<const IBlockFalling*>(self)) kinds |= kBlockFallingKind;
  if (dynamic_cast<const SlotGenerator*>(self)) kinds |= kGeneratorKind;
  if (dynamic_cast<const IDestroyable*>(self)) kinds |= kDestroyableKind;
  if (dynamic_cast<const IHoldsSettling*>(self)) kinds |= kHoldsSettlingKind;
  return kinds;
}
}  // namespace

std::uint32_t ISlotContent::FindKinds() const {
  // What a content is depends on its run-time type alone: asked once per type, since new chips
  // ask it as they are made.
  static std::unordered_map<std::type_index, std::uint32_t> byType;
  // A new type is entered with 0 and filled in right after; a type with no kinds keeps 0 and is
  // still found as known next time.
  const auto [known, added] = byType.try_emplace(std::type_index(typeid(*this)), 0);
  if (added) known->second = KindsOf(this);
  return known->second;
}
