/*
 * Lets the player aim at one plain chip, plays the brush animation and then repaints a run of the
 * other plain chips in the aimed chip's colour. Logic gathers the candidates, and OnClick records
 * the aim that ChooseAndConfirm tests. Level clicks are disabled from the confirmation until the
 * repaint ends.
 */
#include "rule/boosters/RandomPaintBooster.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "board/contents/SimpleChip.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "kit/Utils.h"
#include "kit/values/PlayRandom.h"
#include "rule/boosters/BoosterAssistant.h"

// At t = 0 the picture stands at y -2.5 without rotation; at t = 1 it is at y 2.5, turned by 20.
void RandomPaintBoosterAnim::Pose(engine::Transform& picture, float t) const {
  picture.localPosition = engine::Vector3(0, -2.5f + 5.f * t, picture.localPosition->z);
  picture.localRotation = 20.f * t;
}

void RandomPaintBoosterAnim::OnComplete(engine::TrackEntry&) {
  if (state == bay_len) {
    ShowPicture(false);
    IsDone = true;
    return;
  }
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  ChangeState();
}

bool RandomPaintBooster::IsPlainColored(Slot* s) {
  if (!s) return false;
  ISlotContent* content = s->GetCurrentContent();
  // The typeid comparison rejects classes derived from SimpleChip, which a dynamic_cast would let
  // through.
  return content && typeid(*content) == typeid(SimpleChip) && ItemColorUtils::IsPhysicalColor(s->color());
}

void RandomPaintBooster::HighLightSlot(const std::vector<engine::Ref<Slot>>& slots) {
  highlightSlot = slots;
  Spotlight(highlightSlot);
}

void RandomPaintBooster::OnClick(Slot* s) {
  if (!IsPlainColored(s)) return;
  clickedSlot = s;
  clicked = true;
  ShowSelectedPosition(s->transform()->position());
}

engine::Routine RandomPaintBooster::Logic() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->ShowImageTutorial(itemID);
  candidates.clear();
  for (auto& [position, ref] : Slot::allActive)
    if (IsPlainColored(ref.get())) candidates.push_back(ref);
  HighLightSlot(candidates);
  // One random candidate is selected up front, so the player can confirm without tapping.
  if (!candidates.empty()) OnClick(Utils::GetRandom(candidates).get());
  bool confirmed = false;
  engine::Routine aim =
      ChooseAndConfirm([this](Slot* s) { OnClick(s); }, [this] { return clicked && clickedSlot.IsPresent(); },
                       [this] { UnHighlightSlot(); }, &clickedSlot, &confirmed);
  co_await std::move(aim);
  // Leaving here comes before disableClick is set, so there is nothing to restore.
  if (!confirmed) co_return;

  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  engine::Ref<LevelRule> rule = SessionInfo::current ? SessionInfo::current->rule : engine::Ref<LevelRule>();
  if (LevelRule* r = rule.get()) r->disableClick = true;
  // This copy fixes the aim for the rest of the routine, whatever happens to clickedSlot later.
  engine::Ref<Slot> chosen = clickedSlot;
  engine::Ref<BreakSquareBoosterAnim> animRef;
  engine::Routine play = PlayAnimation("RandomPaintBoosterAnim", engine::Vector3(2.45f, 2.45f, 0), false,
                                       RandomPaintBoosterAnim::bay_len, &animRef);
  co_await std::move(play);
  if (animRef.IsPresent()) {
    const float limit = animRef.get()->StateLength(0) + BreakSquareBooster::kWatchdogMargin;
    engine::Routine wait = WaitForAnimation(animRef, limit, "RandomPaintBooster");
    co_await std::move(wait);
    if (animRef.IsPresent()) animRef.get()->Kill();
  }

  // The repaint run: a consecutive share of the other candidates, in candidate order.
  std::erase(candidates, chosen);
  const int c = int(candidates.size());
  // The share is cut down to a whole number: 34 others at 0.1 give 3, and 9 others give 0. The
  // clamp keeps a share above 1 or below 0 within the list.
  const int n = std::clamp(int(float(c) * percentOfChips), 0, c);
  // A start of at most c - n keeps the run inside the list: with 34 and 3 it is no higher than 31.
  // When all are taken, the only possible start is 0.
  const int start = n == c ? 0 : PlayRandom::Range(0, c - n);
  std::vector<engine::Ref<Slot>> kept(candidates.begin() + start, candidates.begin() + start + n);
  // The colour is read after the animation; Red is used if the slot has gone by then.
  const ItemColor color = chosen.IsPresent() ? chosen.get()->color() : ItemColor::Red;
  engine::Routine repaint = RepaintRun(kept, color, rocektEffect);
  co_await std::move(repaint);
  if (LevelRule* r = rule.get()) r->disableClick = false;
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
  Kill();
}
