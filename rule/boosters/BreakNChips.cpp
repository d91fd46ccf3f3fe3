/*
 * Lets the player aim at one slot with content and strikes it once with a hammer animation. Logic
 * picks a random first aim, waits for confirmation, starts the animation and lands the hit on a
 * timer of its own, then waits for the animation object to report that it is done. That report
 * comes from ShowFx, which the base class calls on the animation's attack event. After it the use
 * is recorded, clicks return and the booster is killed.
 */
#include "rule/boosters/BreakNChips.h"

#include <algorithm>
#include <string>

#include "board/contents/IBigObject.h"
#include "board/contents/ISlotContent.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/view/GameCamera.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "rule/boosters/BoosterAssistant.h"

void BreakNChipsAnim::Pose(engine::Transform& picture, float t) const {
  // Raised, swung down onto the slot by the blow (at two thirds of the animation), then rests.
  const float swing = std::min(1.f, t / 0.65f);
  // The angle is 60 at t 0, 45 at t 0.325 and 0 from t 0.65 on; squaring swing makes the hammer
  // speed up as it falls.
  picture.localRotation = 60.f * (1 - swing * swing);
  picture.localPosition = engine::Vector3(0.3f, 0.4f, picture.localPosition->z);
}

void BreakNChipsAnim::ShowFx() {
  if (GameCamera* camera = GameCamera::main.get()) camera->Shake(0.3f);
  // The base OnComplete does nothing in state 0, so the attack event is what ends the wait in
  // Logic before its time limit.
  IsDone = true;
}

engine::Routine BreakNChipsAnim::SetAnim(const engine::SkeletonAnimationData* animation, bool loop) {
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  co_await engine::EndOfFrame();
  ShowPicture(true);
  if (engine::SkeletonAnimation* s = skeleton.get(); s && animation) s->SetAnimation(0, animation, loop);
}

void BreakNChips::HighLightSlot(Slot* s) {
  HighlightChoice(s, s ? BigObjectHelper::ConvertListBigObject({s}) : std::vector<Slot*>{});
}

void BreakNChips::OnClick(Slot* s) {
  if (!s) return;
  ISlotContent* content = s->GetCurrentContent();
  // A rejected tap returns before clickedSlot changes, so the previous aim stays in place.
  if (!engine::IsPresent(content)) return;
  // Ingredients are not for the hammer.
  if (std::string(typeid(*content).name()).find("IngredientChip") != std::string::npos) return;
  clickedSlot = s;
  clicked = true;
  HighLightSlot(s);
}

engine::Routine BreakNChips::Logic() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->ShowImageTutorial(itemID);
  std::vector<Slot*> active;
  for (auto& [position, ref] : Slot::allActive)
    if (ref.IsPresent()) active.push_back(ref.get());
  // The random slot passes through the same checks as a tap. If it is empty or holds an
  // ingredient, clicked stays false and nothing is aimed at until the player taps a valid slot.
  if (!active.empty()) OnClick(Utils::GetRandom(active));
  bool confirmed = false;
  engine::Routine aim =
      ChooseAndConfirm([this](Slot* s) { OnClick(s); }, [this] { return clicked && clickedSlot.IsPresent(); },
                       [this] { UnHighlightSlot(); }, &clickedSlot, &confirmed);
  co_await std::move(aim);
  if (!confirmed) co_return;

  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  engine::Ref<LevelRule> rule = SessionInfo::current ? SessionInfo::current->rule : engine::Ref<LevelRule>();
  if (LevelRule* r = rule.get()) r->disableClick = true;
  engine::Ref<Slot> chosen = clickedSlot;
  engine::Ref<BreakSquareBoosterAnim> animRef;
  engine::Routine play = PlayAnimation("BreakNChipsAnim", chosen.get()->transform()->position(),
                                       OnLeftHalf(chosen.get()), int(BreakNChipsBoosterState::tha_bom), &animRef);
  co_await std::move(play);
  const double animStart = engine::Time::time;
  // The hit comes one second after the animation was started, whether or not the attack event has
  // fired.
  co_await engine::Seconds(1.0);
  // The slot is looked up again after the wait; if it is gone the hit is dropped, but the booster
  // still counts as used.
  if (Slot* s = chosen.get()) s->HitAndScore(std::make_shared<HitContext>(s, HitReason::BombExplosion));
  if (animRef.IsPresent()) {
    const float limit =
        float(animStart + animRef.get()->StateLength(0) + BreakSquareBooster::kWatchdogMargin - engine::Time::time);
    engine::Routine wait = WaitForAnimation(animRef, limit, "BreakNChips");
    co_await std::move(wait);
    if (animRef.IsPresent()) animRef.get()->Kill();
  }
  OnBoosterUsed();
  if (LevelRule* r = rule.get()) {
    r->matchDate += 1;
    r->eachMoveReaction += 1;
    r->disableClick = false;
  }
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
  Kill();
}
