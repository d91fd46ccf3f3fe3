/*
 * Aims at a coloured slot, then hits its row and its column through a two-state animation object.
 * Logic waits for the player's confirmation, hands both lines to the animation object and waits
 * until it is done or a time limit passes. In each state the object runs a skeleton animation and,
 * beside it, a Destroy coroutine that hits the slots of that line; the end of the row animation
 * starts the column, and the end of the column sets IsDone. Logic then records the use, gives
 * clicks back and kills the booster.
 */
#include "rule/boosters/BreakCrossLineBooster.h"

#include <algorithm>

#include "board/contents/IBigObject.h"
#include "board/contents/ISlotContent.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/view/GameCamera.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "rule/boosters/BoosterAssistant.h"

namespace {
// Collects the active slots that share y (row) or x (column) with s, s included; a null s gives an
// empty line.
std::vector<Slot*> Line(Slot* s, bool row) {
  std::vector<Slot*> line;
  if (!s) return line;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* x = ref.get(); x && (row ? x->y() == s->y() : x->x() == s->x())) line.push_back(x);
  // Resolved before sorting, so the hits run in board order whatever order the conversion returns.
  line = BigObjectHelper::ConvertListBigObject(line);
  std::stable_sort(line.begin(), line.end(),
                   [row](Slot* a, Slot* b) { return row ? a->x() < b->x() : a->y() < b->y(); });
  return line;
}
}  // namespace

std::vector<Slot*> BreakCrossLineBooster::Row(Slot* s) { return Line(s, true); }
std::vector<Slot*> BreakCrossLineBooster::Column(Slot* s) { return Line(s, false); }

// ---- animation object ----

void BreakCrossLineBoosterAnim::SetState(int s) {
  // The line is copied here, so slotNgang and slotDoc must be filled before their state starts;
  // later changes do not reach a running pass.
  std::vector<engine::Ref<Slot>> line = s == tha_bom_ngang ? slotNgang : slotDoc;
  StartCoroutine(Destroy(line), s == tha_bom_ngang ? "DestroyRow" : "DestroyColumn");
  BreakSquareBoosterAnim::SetState(s);
}

engine::Routine BreakCrossLineBoosterAnim::SetAnim(const engine::SkeletonAnimationData* animation, bool loop) {
  // The old track is cleared before the wait, so the finished row animation is gone by the time
  // the column one is set.
  if (engine::SkeletonAnimation* s = skeleton.get()) s->ClearTracks();
  co_await engine::EndOfFrame();
  ShowPicture(true);
  if (engine::GameObject* fx = objFx.get()) fx->SetActive(true);
  if (engine::SkeletonAnimation* s = skeleton.get(); s && animation) s->SetAnimation(0, animation, loop);
}

engine::Routine BreakCrossLineBoosterAnim::Destroy(std::vector<engine::Ref<Slot>> line) {
  co_await engine::Seconds(0.4);
  // Entered once the pass begins and taken out again in OnComplete. Logic removes it as well, for
  // the case where the wait ends by its time limit and OnComplete has not run.
  ISlotContent::gravityLockers.emplace_back(this);
  if (GameCamera* camera = GameCamera::main.get()) camera->Shake(0.5f);
  // One context for the whole line, so its hits count as parts of the same explosion.
  auto context = std::make_shared<HitContext>(line, HitReason::BombExplosion);
  AudioAssistant::Shot("CrossBomb/Destroying");
  for (const engine::Ref<Slot>& s : line) {
    if (Slot* x = s.get()) x->HitAndScore(context);
    // The pause follows each slot, the last one too, and also entries that are gone: nine slots
    // take 0.45 seconds. The limit in Logic is built on this figure.
    co_await engine::Seconds(0.05);
  }
}

void BreakCrossLineBoosterAnim::Pose(engine::Transform& picture, float t) const {
  // Runs from -4 at t 0 through 0 at t 0.5 to 4 at t 1, so the picture crosses the chosen slot
  // halfway.
  const float sweep = 4.f * (2 * t - 1);
  picture.localPosition = state == tha_bom_ngang ? engine::Vector3(sweep, 0, picture.localPosition->z)
                                                 : engine::Vector3(0, sweep, picture.localPosition->z);
  picture.localRotation = state == tha_bom_ngang ? 0.f : 90.f;
}

void BreakCrossLineBoosterAnim::OnComplete(engine::TrackEntry&) {
  ShowPicture(false);
  if (engine::GameObject* fx = objFx.get()) fx->SetActive(false);
  std::erase_if(ISlotContent::gravityLockers, [this](const engine::Ref<ILiveContent>& r) { return r.get() == this; });
  // nextStates leads from the row to the column alone, so ChangeState has one choice here. IsDone
  // waits for the column, or Logic would kill the object between the passes.
  if (state == tha_bom_ngang) {
    ChangeState();
  } else {
    IsDone = true;
  }
}

// ---- booster ----

void BreakCrossLineBooster::HighLightSlot(Slot* s) {
  std::vector<Slot*> cross;
  if (s) {
    cross = Row(s);
    // The chosen slot is already in the row, so it is skipped here to keep it from being listed
    // twice.
    for (Slot* t : Column(s))
      if (t != s) cross.push_back(t);
  }
  HighlightChoice(s, cross);
}

void BreakCrossLineBooster::OnClick(Slot* s) {
  if (!s) return;
  slot = s;
  HighLightSlot(s);
}

engine::Routine BreakCrossLineBooster::Logic() {
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->ShowImageTutorial(itemID);
  candidates.clear();
  // Slots without a physical colour are left out. One candidate is picked at random so that the
  // player starts with an aim on the board.
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && ItemColorUtils::IsPhysicalColor(s->color())) candidates.push_back(ref);
  if (!candidates.empty()) OnClick(Utils::GetRandom(candidates).get());
  auto isCandidate = [this] {
    // OnClick takes any slot that is not null, so this test is what tells a valid aim from a tap
    // on an uncoloured slot.
    return slot.IsPresent() && std::find(candidates.begin(), candidates.end(), slot) != candidates.end();
  };
  bool confirmed = false;
  engine::Routine aim =
      ChooseAndConfirm([this](Slot* s) { OnClick(s); }, isCandidate, [this] { UnHighlightSlot(); }, &slot, &confirmed);
  co_await std::move(aim);
  // Leaving here skips OnBoosterUsed and the move counters, so an unconfirmed aim does not count
  // as a use.
  if (!confirmed) co_return;

  BoosterAssistant* assistant = BoosterAssistant::HasMain() ? BoosterAssistant::main() : nullptr;
  engine::Ref<LevelRule> rule = SessionInfo::current ? SessionInfo::current->rule : engine::Ref<LevelRule>();
  if (LevelRule* r = rule.get()) r->disableClick = true;
  engine::Ref<Slot> chosen = slot;
  engine::Ref<BreakSquareBoosterAnim> played;
  // The animation object makes the line passes: the row, then the column.
  auto lines = [&chosen](BreakSquareBoosterAnim* a) {
    auto* anim = dynamic_cast<BreakCrossLineBoosterAnim*>(a);
    if (!anim) return;
    for (Slot* t : Row(chosen.get())) anim->slotNgang.emplace_back(t);
    for (Slot* t : Column(chosen.get())) anim->slotDoc.emplace_back(t);
  };
  engine::Routine play = PlayAnimation("BreakCrossLineBoosterAnim", chosen.get()->transform()->position(), false,
                                       BreakCrossLineBoosterAnim::tha_bom_ngang, &played, lines);
  co_await std::move(play);
  engine::Ref<BreakCrossLineBoosterAnim> animRef(dynamic_cast<BreakCrossLineBoosterAnim*>(played.get()));
  if (animRef.IsPresent()) {
    // Both passes: the two animations, and the time their hits take, plus the margin.
    BreakCrossLineBoosterAnim* a = animRef.get();
    // For a row and a column of nine slots the hits take 0.05 * 18 = 0.9 seconds; the 0.8 covers
    // the 0.4 second delay at the start of each pass.
    const float limit = a->StateLength(0) + a->StateLength(1) + 0.05f * float(a->slotNgang.size() + a->slotDoc.size()) +
                        0.8f + BreakSquareBooster::kWatchdogMargin;
    engine::Routine wait = WaitForAnimation(engine::Ref<BreakSquareBoosterAnim>(a), limit, "BreakCrossLineBooster");
    co_await std::move(wait);
    // Looked up again, as the object may have gone during the wait.
    if (animRef.IsPresent()) {
      std::erase_if(ISlotContent::gravityLockers,
                    [&animRef](const engine::Ref<ILiveContent>& r) { return r.get() == animRef.get(); });
      animRef.get()->Kill();
    }
  }
  OnBoosterUsed();
  if (LevelRule* r = rule.get()) {
    // Raised once per use, not once per line. Clicks come back on the same rule that had them
    // disabled above, even if the session has changed since.
    r->matchDate += 1;
    r->eachMoveReaction += 1;
    r->disableClick = false;
  }
  if (assistant && BoosterAssistant::HasMain()) assistant->boosterMode.reset();
  Kill();
}
