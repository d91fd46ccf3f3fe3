/*
 * Runs the lightning bomb's explosion, alone or mixed with another chip, and plays its look. Both
 * ways meet in Mixing, which Destroying calls without a partner after adding the score. Mixing
 * settles the colour, collects the targets, sends strikes one after another and finally hits
 * either the targets or the bombs made from them. StartDestroy and EndDestroy bracket this and
 * drive the look's states. The look is ready once Wire has gathered its animations and set IsInit,
 * which ColoredNodeBomb::Init waits for before it chooses the skin.
 */
#include "rule/bombs/ColoredNodeBomb.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "board/contents/HitContext.h"
#include "board/contents/ISlotModifier.h"
#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/codec/XmlText.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/effects/IEffect.h"

using engine::Ref;

namespace {
bool IsPhysical(ItemColor c) { return ItemColorUtils::IsPhysicalColor(c); }

// A random colour of the session's colour mask; Unknown when there is none.
ItemColor RandomSessionColor() {
  // The mask's values are collected, not its keys, so a colour that two keys map to stands twice
  // in the list the draw is made from.
  std::vector<ItemColor> colors;
  if (SessionInfo::current)
    for (const auto& [from, to] : SessionInfo::current->colorMask) colors.push_back(to);
  if (colors.empty()) return ItemColor::Unknown;
  return Utils::GetRandom(colors);
}

bool HasProtectingModifier(const Slot* s) {
  return s->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IProtectModifier*>(m) != nullptr; });
}

// Lockers are matched by owner, so one explosion never releases another's. Without the null check,
// a null owner would match every entry whose reference is empty.
void DropLockersOf(const ILiveContent* owner) {
  if (!owner) return;
  std::erase_if(ISlotContent::gravityLockers, [owner](const Ref<ILiveContent>& r) { return r.get() == owner; });
}
}  // namespace

// ---- NodeBomb ----

void NodeBomb::Explode() {
  if (Slot* own = slot.get()) own->HitAndScore();
}

// Mixing adds no points itself, so the reward for a bomb set off alone is counted here, before the
// first wait.
engine::Routine NodeBomb::Destroying() {
  if (SessionInfo::current) SessionInfo::current->AddScorePoint(reward);
  co_await Mixing(nullptr);
  // The explosion took the bomb off the board: the rest of the destruction sequence must not run
  // for it, and this pause is where the stopped sequence ends.
  co_await engine::NextFrame();
}

// Compares with targetColor, so Mixing has to settle the colour before it calls this.
std::vector<Slot*> NodeBomb::GetTargets(IChip* /*secondChip*/) {
  std::vector<Slot*> out;
  for (const auto& [pos, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (!s) continue;
    if (dynamic_cast<ICommonChip*>(s->GetCurrentContent()) && s->color() == targetColor) out.push_back(s);
  }
  return out;
}

// The arrival routine of a strike that leaves nothing behind: the chip stays untouched until
// Mixing hits all targets together at the end.
engine::Routine NodeBomb::WaitOnly(float waitTime) { co_await engine::Seconds(waitTime); }

// Runs when the strike lands, well after Mixing created it, so the arguments are taken by value
// and the slot and its chip are looked up again. `created` is shared because Mixing reads it at
// the end.
engine::Routine NodeBomb::EmitBomb(Ref<Slot> target, std::shared_ptr<std::vector<Ref<ISlotContent>>> created,
                                   Ref<IChip> reference, ItemColor color, float waitTime) {
  Slot* s = target.get();
  if (s && dynamic_cast<IChip*>(s->GetCurrentContent())) {
    if (HasProtectingModifier(s)) {
      s->HitAndScore();
    } else if (reference && FieldAssistant::HasMain()) {
      if (ISlotContent* made = FieldAssistant::main()->Add(reference.get(), s, color, true))
        created->emplace_back(made);
    }
  }
  co_await engine::Seconds(waitTime);
}

engine::Routine NodeBomb::Mixing(IChip* secondChip) {
  Ref<IChip> partner = secondChip;
  Ref<LightningBombAnim> look;
  if (auto* self = dynamic_cast<ColoredNodeBomb*>(this)) look = self->anim;

  // The colour.
  StartDestroy();
  if (partner) PlaySound("Destroying");
  // The bomb's own colour wins, then the partner's, then a random one of the session. A bomb of
  // Unknown colour mixed with a Red chip strikes Red.
  targetColor = colored() ? colored()->color() : ItemColor::Unknown;
  if (!IsPhysical(targetColor) && partner && partner->colored()) targetColor = partner->colored()->color();
  if (!IsPhysical(targetColor)) targetColor = RandomSessionColor();
  if (partner && !destroyingEffect.empty()) {
    try {
      if (auto* effect = Content::Emit<IEffect>(destroyingEffect)) {
        effect->transform()->SetPosition(transform()->position());
        if (IsPhysical(targetColor)) effect->Repaint(targetColor);
        effect->Play();
      }
    } catch (const std::exception& e) {
      engine::Log::Warn("{}: destroying effect \"{}\": {}", gameObject()->name, destroyingEffect, e.what());
    }
  }

  // What the strikes leave behind.
  Ref<IChip> reference;
  // Taken from the partner's original, not the partner, which is killed below before any strike
  // needs the reference. It stays empty for a partner that is no bomb, and the strikes then only
  // wait.
  if (partner && dynamic_cast<IBomb*>(partner.get()) && partner->original())
    reference = partner->original()->GetComponent<IChip>();

  // The targets.
  std::vector<Slot*> found = GetTargets(partner.get());
  // The partner's slot has to be read before Kill. Both mixed chips are used up by the explosion,
  // so neither of their slots may be a target.
  if (partner) {
    if (Slot* partnerSlot = partner->slot.get()) std::erase(found, partnerSlot);
    partner->Kill();
  }
  if (Slot* own = slot.get()) std::erase(found, own);
  auto context = std::make_shared<HitContext>(found, HitReason::BombExplosion);
  const engine::Vector3 origin = transform()->position();
  // Each strike leaves waitFx later than the one before but waits waitFx less, so with equal
  // flight times all waits end together. For 5 slots the first waits 4 * 0.06 + 0.5 = 0.74 s, and
  // the last leaves 0.24 s later and waits 0.5 s. The cast to int keeps an empty list from
  // wrapping around.
  float currentWait = float(int(found.size()) - 1) * waitFx + 0.5f;
  // Other lightning bombs are not struck. The count above was taken before this, which lengthens
  // every wait by the same amount and keeps them ending together.
  std::erase_if(found, [](Slot* s) { return !s->chip() || dynamic_cast<NodeBomb*>(s->chip()); });
  // Slots are held as references because the loop below waits between strikes, and a slot or its
  // chip may be gone by its turn. Such a target is skipped without using up any time.
  std::vector<Ref<Slot>> targets(found.begin(), found.end());

  // The strikes.
  auto created = std::make_shared<std::vector<Ref<ISlotContent>>>();
  for (const Ref<Slot>& target : targets) {
    if (!target.IsPresent() || !target->chip()) continue;
    // The roll is made on the reference the copies are made from, once per strike, and leaves its
    // direction set to Random.
    if (reference && reference->gameObject()->name == "CrossGrayBomb")
      if (auto* line = reference->gameObject()->GetComponent<CrossGrayBomb>())
        line->Init(CrossGrayBomb::Direction::Random);
    engine::Routine arrival =
        reference ? EmitBomb(target, created, reference, targetColor, currentWait) : WaitOnly(currentWait);
    StrikeEffect* strike = nullptr;
    if (rocketEffect) {
      try {
        strike = Content::Emit<StrikeEffect>(rocketEffect.get());
      } catch (const std::exception& e) {
        engine::Log::Warn("{}: strike: {}", gameObject()->name, e.what());
      }
    }
    if (strike) {
      strike->transform()->SetPosition(origin);
      if (IsPhysical(targetColor)) strike->Repaint(targetColor);
      strike->SetTarget(target->transform());
      strike->onReachRoutine = std::move(arrival);
      strike->Play();
    } else {
      // No strike to carry it: what it would do on arrival happens now.
      StartCoroutine(std::move(arrival));
    }
    currentWait -= waitFx;
    co_await engine::Seconds(waitFx);
  }

  // The end.
  co_await engine::Seconds(wait);
  // A failure in the look or in hiding is logged and passed over, so that the lockers are still
  // released and the targets still hit.
  try {
    EndDestroy();
  } catch (const std::exception& e) {
    engine::Log::Warn("{}: end of the explosion: {}", gameObject()->name, e.what());
  }
  // Only this explosion's own entries leave the gravity lockers; other explosions keep theirs.
  DropLockersOf(this);
  DropLockersOf(look.get());
  try {
    Hide();
  } catch (const std::exception& e) {
    engine::Log::Warn("{}: hiding: {}", gameObject()->name, e.what());
  }
  // Empty for a bomb alone, and also for a mix in which no strike made a copy; the struck slots
  // are then hit themselves. Copies count only if made by now, so `wait` has to outlast the last
  // strike's flight.
  if (created->empty()) {
    for (const Ref<Slot>& target : targets)
      if (target.IsPresent() && target->GetCurrentContent()) target->HitAndScore(context);
  }
  for (const Ref<ISlotContent>& made : *created) {
    if (!made.IsPresent()) continue;
    // Read afresh for every copy, since hitting one copy may already have destroyed the next.
    const auto& live = ILiveContent::all();
    if (std::any_of(live.begin(), live.end(), [&](const Ref<ILiveContent>& r) { return r.get() == made.get(); }))
      made->Hit(context);
  }
}

// ---- LightningBombAnim ----

void LightningBombAnim::Awake() { StartCoroutine(Wire(), "Wire"); }

engine::Routine LightningBombAnim::Wire() {
  if (!skeleton) skeleton = GetComponent<engine::SkeletonAnimation>();
  engine::SkeletonAnimation* player = skeleton.get();
  if (!player) {
    engine::Log::Warn("{}: the lightning look has no skeletal animation", gameObject()->name);
    co_return;
  }
  // The player loads its data when it wakes; it may wake after the look.
  if (!player->valid()) co_await engine::NextFrame();
  if (!skeleton.IsPresent() || !skeleton->valid()) co_return;
  // Removing the old handler first keeps a second run of Wire from making OnComplete fire twice
  // per animation.
  skeleton->complete.Remove(this);
  skeleton->complete.Add(this, [this](engine::TrackEntry&) { OnComplete(); });
  // The list is indexed by the value of State, so the animations in the skeleton data must stand
  // in the order of that enum.
  anims.clear();
  for (const auto& a : skeleton->skeletonData()->animations) anims.push_back(&a);
  IsInit = true;
  co_await engine::NextFrame();
}

// Stopping the named coroutine first means that of two quick calls only the later state gets
// played.
void LightningBombAnim::SetState(State s) {
  state = s;
  StopCoroutine("State");
  StartCoroutine(Showing(s), "State");
}

// Until Wire has filled the list the index is out of range and nothing is played.
engine::Routine LightningBombAnim::Showing(State s) {
  if (!skeleton) co_return;
  skeleton->ClearTracks();
  co_await engine::EndOfFrame();
  const size_t index = size_t(s);
  if (skeleton.IsPresent() && index < anims.size()) skeleton->SetAnimation(0, anims[index], stateLoop[index]);
}

// Looping states complete at the end of every round. Those have no next state, so ChangeState
// leaves them running: bat_dau_no passes to dang_no, which loops until EndDestroy asks for
// ket_thuc_no.
void LightningBombAnim::OnComplete() {
  DropLockersOf(this);
  if (state != State::ket_thuc_no) ChangeState();
}

void LightningBombAnim::ChangeState() {
  const auto& next = nextStates[size_t(state)];
  if (next.empty()) return;
  SetState(next[size_t(PlayRandom::Range(0, int(next.size())))]);
}

// The names must match the skins in the skeleton data.
const char* LightningBombAnim::SkinOf(ItemColor c) {
  switch (c) {
    case ItemColor::Red:
      return "do";
    case ItemColor::Green:
      return "xanh";
    case ItemColor::Blue:
      return "xanh-duong";
    case ItemColor::Yellow:
      return "vang";
    case ItemColor::Purple:
      return "tim";
    case ItemColor::Orange:
      return "cam";
    default:
      return "default";
  }
}

void LightningBombAnim::SetColor(ItemColor c) {
  if (engine::SkeletonAnimation* player = skeleton.get()) player->SetSkin(SkinOf(c));
}

// ---- ColoredNodeBomb ----

void ColoredNodeBomb::Serialize(pugi::xml_node xContent) { xContent.append_attribute("color") = int(_color); }

// The colour goes into the slot's content record, not into this bomb; OnSetupByContentInfo reads
// it from there. A missing attribute reads as 0.
void ColoredNodeBomb::Deserialize(pugi::xml_node xContent, SlotContent* slotContent) {
  if (slotContent) slotContent->Item("color").SetInt(xContent.attribute("color").as_int());
}

void ColoredNodeBomb::StartDestroy() {
  if (LightningBombAnim* look = anim.get()) look->SetState(LightningBombAnim::State::bat_dau_no);
}

void ColoredNodeBomb::EndDestroy() {
  if (LightningBombAnim* look = anim.get()) look->SetState(LightningBombAnim::State::ket_thuc_no);
}

void ColoredNodeBomb::OnSetup(Slot* /*slot*/) {
  ItemColor c = _color;
  if (!IsPhysical(c)) c = RandomSessionColor();
  ISlotContent::Repaint(this, c);
  StartCoroutine(Init(), "Init");
}

// The recorded colour is taken as it is, Unknown included, without the random pick of OnSetup.
void ColoredNodeBomb::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) {
  const ItemColor c = info ? info->Item("color").ItemColor : ItemColor::Unknown;
  ISlotContent::Repaint(this, c);
  StartCoroutine(Init(), "Init");
}

// The look may be destroyed during the wait, hence the reference and the second check. The colour
// is read after the wait, so a repaint in between still counts.
engine::Routine ColoredNodeBomb::Init() {
  Ref<LightningBombAnim> look = anim;
  if (!look) co_return;
  while (look.IsPresent() && !look->IsInit) co_await engine::NextFrame();
  if (look.IsPresent()) look->SetColor(_color);
}

// The exact type is required because ColoredNodeBomb inherits this method but has a colour
// attribute to write, which an empty element would lose.
bool NodeBomb::SerializeText(std::string& out, std::string_view indent) {
  return typeid(*this) == typeid(NodeBomb) && EmptyElement(out, indent, gameObject()->name);
}
