/*
 * Drives a creature that is stunned by a first blow, destroyed by a second, and otherwise swaps
 * places with a neighbouring plain chip in its step. React either counts down the stun or calls
 * Action, which starts the jump clip and swaps the chips in the same call. The end of that clip
 * calls NhaMuc through a callback, wired only once the skeleton's clips are loaded. Ink shots land
 * later through callbacks of their own, so each one checks its slot again.
 */
#include "content/creatures/ConMuc.h"

#include <algorithm>
#include <memory>

#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/slots/Slot.h"
#include "content/creatures/CreatureStep.h"
#include "engine/Log.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"

// ---- the squid's skeleton ----

void ConMucAnim::Start() { StartCoroutine(Starting(), "Starting"); }

engine::Routine ConMucAnim::Starting() {
  while (!skeleton.IsPresent()) co_await engine::NextFrame();
  engine::SkeletonAnimation* s = skeleton.get();
  // Removing this object's listener first keeps a repeated start from registering OnComplete
  // twice, which would spit ink twice per jump.
  s->complete.Remove(this);
  s->complete.Add(this, [this](engine::TrackEntry& entry) { OnComplete(entry); });
  // The list holds pointers into the skeleton data, in its order, so a State value doubles as an
  // index.
  anims.clear();
  if (const engine::SkeletonData* data = s->skeletonData())
    for (const auto& a : data->animations) anims.push_back(&a);
  IsInit = true;
}

void ConMucAnim::SetState(State value, bool isLoop) {
  state = value;
  ShowLook();
  engine::SkeletonAnimation* s = skeleton.get();
  // With only two clips loaded, Jump gives index 2, which is not below 2, so the look changes but
  // no clip starts.
  const size_t index = size_t(value);
  // Before the animations are loaded only the state changes.
  if (!s || index >= anims.size()) return;
  s->timeScale = value == State::Jump ? 2.f : 1.f;
  StartCoroutine(SetAnim(anims[index], isLoop), "SetAnim");
}

engine::Routine ConMucAnim::SetAnim(const engine::SkeletonAnimationData* animation, bool loop) {
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  co_await engine::EndOfFrame();
  // The reference is read again because the skeleton may have gone during the wait.
  if (engine::SkeletonAnimation* s = skeleton.get()) s->SetAnimation(0, animation, loop);
}

void ConMucAnim::OnComplete(engine::TrackEntry& entry) {
  // Clips other than the jump are ignored, so an idle or stunned loop never triggers the ink.
  if (entry.name() != kJump) return;
  SetState(State::Idle, true);
  if (NhaMucAction) NhaMucAction();
}

void ConMucAnim::ShowLook() {
  for (size_t i = 0; i < looks.size(); ++i)
    if (engine::GameObject* look = looks[i].get()) look->SetActive(i == size_t(state));
}

// ---- the squid ----

void ConMuc::state(State value) {
  _state = value;
  ConMucAnim* a = anim.get();
  if (value == State::Normal) {
    if (a) a->SetState(ConMucAnim::State::Idle, true);
  } else if (value == State::Choang) {
    choangTime = kChoangTime;
    if (a) a->SetState(ConMucAnim::State::Choang, true);
  }
}

void ConMuc::Initialize() {
  BoardContent::Initialize();
  state(State::Normal);
}

void ConMuc::Start() { StartCoroutine(WaitForAnim(), "WaitForAnim"); }

engine::Routine ConMuc::WaitForAnim() {
  while (!anim.IsPresent() || !anim->IsInit) co_await engine::NextFrame();
  anim->NhaMucAction = [this] { NhaMuc(); };
}

void ConMuc::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  if (!AdjacentMatch::FirstTouching(context, slot.get())) return;
  // A match stuns a normal squid directly, without striking its slot; only the blow on a stunned
  // one goes through the slot.
  if (_state == State::Normal) state(State::Choang);
  else if (Slot* own = slot.get()) own->HitAndScore();
}

int ConMuc::Hit(HitContextPtr hitContext) {
  if (_state == State::Choang) return ISlotContent::Hit(std::move(hitContext));
  // The same guards as the base hit: a squid that cannot take the hit is not stunned by it.
  if (!isActiveContent() || destroying()) return 0;
  // A squid born no earlier than the rule's matchDate is left alone: with birthDate 7 it ignores a
  // hit while matchDate is 7 and can be stunned once it is 8.
  if (SessionInfo* session = SessionInfo::current.get())
    if (LevelRule* rule = session->rule.get(); rule && birthDate >= rule->matchDate) return 0;
  context = std::move(hitContext);
  state(State::Choang);
  return 0;
}

void ConMuc::React() {
  if (_state == State::Choang) {
    // The old value is compared before the count drops: from 2, the first call leaves 1 and the
    // stun holds, the second sees 1 and ends it. The squid does not jump in that step either,
    // since the return follows in both cases.
    if (choangTime-- == 1) state(State::Normal);
    return;
  }
  Action();
}

void ConMuc::Action() {
  Slot* own = slot.get();
  if (!own) return;
  std::vector<Slot*> candidates;
  for (Side side : Utils::straightSides) {
    Slot* near = (*own)[side];
    if (near && near->isActiveSlot && dynamic_cast<ICommonChip*>(near->GetCurrentContent()) &&
        engine::IsPresent(near->chip()) && !near->chip()->destroying())
      candidates.push_back(near);
  }
  if (candidates.empty()) return;
  Slot* target = Utils::GetRandom(candidates);
  if (ConMucAnim* a = anim.get()) a->SetState(ConMucAnim::State::Jump, false);
  SwapWithChip(this, target);
  // Without a skeleton nothing ends the jump: the ink goes at once.
  if (!anim.IsPresent() || !anim->IsInit || anim->anims.size() <= size_t(ConMucAnim::State::Jump)) NhaMuc();
}

void ConMuc::NhaMuc() {
  Slot* own = slot.get();
  if (!own || destroying()) return;
  // Shared by the landing callbacks, which can run after this method has returned; each removes
  // its own slot.
  auto targets = std::make_shared<std::vector<engine::Ref<Slot>>>();
  for (Side side : Utils::straightSides) {
    Slot* near = (*own)[side];
    if (near && !near->block.IsPresent() && engine::IsPresent(near->chip()) && dynamic_cast<ICommonChip*>(near->chip()))
      targets->emplace_back(near);
  }
  if (targets->empty()) return;
  IChip* ink = Content::GetTemplate<IChip>([](IChip* t) { return t->gameObject()->name == "KeoMuc"; });
  if (!ink) {
    engine::Log::Warn("ConMuc: there is no ink chip template \"KeoMuc\"");
    return;
  }
  const engine::Vector3 from = transform()->position();
  // Ink without a shot lands inside the loop and erases from the shared list, so the loop walks a
  // copy to keep its iterator valid.
  const std::vector<engine::Ref<Slot>> list = *targets;
  for (const engine::Ref<Slot>& target : list) {
    auto land = [targets, target, ink] {
      // The chip may have changed or left while the shot was in flight, so the slot is tested
      // again before the ink chip is added.
      Slot* s = target.get();
      if (s && engine::IsPresent(s->chip()) && dynamic_cast<ICommonChip*>(s->chip()) && FieldAssistant::HasMain())
        FieldAssistant::main()->Add(ink, s, ItemColor::Unknown, false);
      std::erase(*targets, target);
      if (SessionInfo* session = SessionInfo::current.get())
        if (LevelRule* rule = session->rule.get()) {
          rule->ShowHelpers();
          rule->ShowSuggestion();
        }
    };
    Fx_BombBonus* shot = nullptr;
    if (fx_NhaMuc.IsPresent()) {
      try {
        shot = Content::Emit<Fx_BombBonus>(fx_NhaMuc.get());
      } catch (const std::exception& e) {
        engine::Log::Warn("ConMuc: ink shot: {}", e.what());
      }
    }
    if (!shot) {
      land();
      continue;
    }
    shot->transform()->SetRotation(0);
    const engine::Vector3 to = target->transform()->position();
    shot->Run(engine::Vector2(from.x, from.y), engine::Vector2(to.x, to.y), land, false);
  }
}

engine::Routine ConMucReaction::React() { return CreatureStep<ConMuc>(kAcceleration, kStepSeconds); }

// ---- the ink chip ----

engine::Routine KeoMuc::Destroying() {
  AddPoints(kReward);
  PlaySound("Destroying");
  PlayAnimation("Destroying");
  co_await engine::NextFrame();
}
