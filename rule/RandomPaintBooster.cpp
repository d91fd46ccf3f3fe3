/*
 * Lets the player choose one plain coloured slot and spreads its colour to a share of the others.
 * Logic marks the candidates, waits for a choice and its confirmation, plays an animation, then
 * repaints the targets by rocket or directly. OnClick feeds the choice to Logic through
 * clickedSlot and clicked. Level clicks are disabled from confirmation until the last target is
 * painted.
 */
#include "rule/RandomPaintBooster.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "board/LevelRule.h"
#include "board/SessionInfo.h"
#include "board/SimpleChip.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "kit/Content.h"
#include "kit/ObjectTag.h"
#include "kit/Utils.h"
#include "rule/BoosterAssistant.h"
#include "rule/BoosterHooks.h"

// Only the end of the bay_len state sets IsDone, which Logic polls; the end of another state
// clears the tracks and moves on through ChangeState.
void RandomPaintBoosterAnim::OnComplete(engine::TrackEntry&) {
  if (state == bay_len) {
    IsDone = true;
    return;
  }
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  ChangeState();
}

// The typeid comparison demands exactly SimpleChip, so chips of a derived class are refused, which
// a dynamic_cast would let through.
bool RandomPaintBooster::IsPlainColoured(Slot* s) {
  if (!s) return false;
  ISlotContent* content = s->GetCurrentContent();
  return content && typeid(*content) == typeid(SimpleChip) && ItemColorUtils::IsPhysicalColor(s->color());
}

void RandomPaintBooster::HighLightSlot(const std::vector<engine::Ref<Slot>>& slots) { highlightSlot = slots; }

void RandomPaintBooster::UnHighlightSlot() {
  HideSelectedPosition();
  highlightSlot.clear();
}

// A later valid click replaces the earlier choice; a click on another kind of slot leaves it as it
// was.
void RandomPaintBooster::OnClick(Slot* s) {
  if (!IsPlainColoured(s)) return;
  clickedSlot = s;
  clicked = true;
  ShowSelectedPosition(s->transform()->position());
}

engine::Routine RandomPaintBooster::Logic() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->ShowImageTutorial(itemID);
  candidates.clear();
  for (auto& [position, ref] : Slot::allActive)
    if (IsPlainColoured(ref.get())) candidates.push_back(ref);
  HighLightSlot(candidates);
  // Preselects a random candidate, so the first wait is normally met at once and the player may
  // confirm without clicking.
  if (!candidates.empty()) OnClick(Utils::GetRandom(candidates).get());
  BoosterHooks::ChangeMode(true);
  clickId = BoosterHooks::onClick.Add(this, [this](Slot* s) { OnClick(s); });
  auto chosenOrCanceled = [this] { return (clicked && clickedSlot.IsPresent()) || IsCanceled(); };
  co_await engine::Until(chosenOrCanceled);
  NoAccept();
  auto confirmed = [this] { return IsAccepted() || IsCanceled(); };
  co_await engine::Until(confirmed);
  // Undone before the outcome is examined, so cancelling and accepting both leave the mode and
  // drop the click handler.
  UnHighlightSlot();
  BoosterHooks::ChangeMode(false);
  BoosterHooks::onClick.Remove(clickId);

  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  // Also taken when the chosen slot has vanished; the booster then ends without OnBoosterUsed.
  if (!IsAccepted() || IsCanceled() || !clickedSlot.IsPresent()) {
    if (assistant) assistant->boosterMode.reset();
    Kill();
    co_return;
  }
  engine::Ref<LevelRule> rule = SessionInfo::current ? SessionInfo::current->rule : engine::Ref<LevelRule>();
  if (LevelRule* r = rule.get()) r->disableClick = true;
  engine::Ref<Slot> chosen = clickedSlot;
  RandomPaintBoosterAnim* anim = nullptr;
  // If the animation cannot be made, it is skipped and the repainting still goes ahead.
  try {
    anim = Content::Emit<RandomPaintBoosterAnim>("RandomPaintBoosterAnim");
  } catch (const std::exception& e) {
    engine::Log::Error("RandomPaintBooster: {}", e.what());
  }
  engine::Ref<RandomPaintBoosterAnim> animRef(anim);
  if (anim) {
    anim->transform()->SetPosition(engine::Vector3(2.45f, 2.45f, 0));
    // This wait and the next also end when the animation object disappears, so its loss cannot
    // hold up the routine.
    auto ready = [&animRef] { return !animRef.IsPresent() || animRef.get()->IsInit; };
    co_await engine::Until(ready);
    if (animRef.IsPresent()) animRef.get()->SetState(RandomPaintBoosterAnim::bay_len);
    const float limit = animRef.IsPresent() ? animRef.get()->StateLength(0) + BreakSquareBooster::kWatchdogMargin : 0;
    std::function<bool()> done = [&animRef] { return !animRef.IsPresent() || animRef.get()->IsDone; };
    engine::Routine wait = WaitForAnimation(done, limit, "RandomPaintBooster");
    co_await std::move(wait);
    if (animRef.IsPresent()) animRef.get()->Kill();
  }

  // The repaint run: a consecutive share of the other candidates, in candidate order.
  std::erase(candidates, chosen);
  const int c = int(candidates.size());
  // The fraction is cut to a whole number: 10 candidates at 0.25 give 2 targets.
  const int n = std::clamp(int(float(c) * percentOfChips), 0, c);
  // With 10 candidates and 2 targets the start is at most 8, so the run stays inside the list. A
  // full share starts at 0 without a roll.
  const int start = n == c ? 0 : engine::Random::Range(0, c - n);
  auto kept = std::make_shared<std::vector<engine::Ref<Slot>>>(candidates.begin() + start,
                                                                candidates.begin() + start + n);
  const ItemColor color = chosen.IsPresent() ? chosen.get()->color() : ItemColor::Red;
  engine::Ref<engine::GameObject> emitter = ObjectTag::GetFirst("BottomDeep");
  const std::vector<engine::Ref<Slot>> order = *kept;
  for (const engine::Ref<Slot>& target : order) {
    // Shares `kept` with the final wait; the target leaves the list even if its slot is gone, so
    // that wait can finish.
    auto paint = [kept, target, color, snd = sound] {
      if (Slot* s = target.get()) s->Repaint(color);
      if (ContentSound* cs = snd.get()) cs->Play("WeedCrush");
      std::erase(*kept, target);
    };
    RocketEffect* fx = nullptr;
    if (rocektEffect.IsPresent() && emitter.IsPresent() && target.IsPresent()) {
      try {
        fx = Content::Emit<RocketEffect>(rocektEffect.get());
      } catch (const std::exception&) {
        fx = nullptr;
      }
    }
    if (fx) {
      fx->transform()->SetPosition(emitter.get()->transform()->position());
      fx->Repaint(color);
      fx->SetTarget(target.get()->transform());
      fx->onReach = paint;
      fx->Play();
    } else {
      paint();
    }
    co_await engine::Seconds(0.1);
  }
  OnBoosterUsed();
  auto allPainted = [kept] { return kept->empty(); };
  co_await engine::Until(allPainted);
  if (LevelRule* r = rule.get()) r->disableClick = false;
  // The assistant pointer was taken before several waits, so its presence is checked again before
  // use.
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
  Kill();
}
