/*
 * Carries out the steps boosters have in common: the unlock check, spending the item, marking
 * slots, aiming with a confirmation, repainting, and starting and awaiting animation objects. An
 * aimed booster shows its choice through HighlightChoice, awaits ChooseAndConfirm, and goes on
 * only if the confirmed flag came back true. The accept and cancel flags live in the families run
 * under the bar, so the base class reaches them by dynamic cast. Because objects can disappear
 * during a wait, the routines hold references and test them again afterwards.
 */
#include "rule/boosters/IBooster.h"

#include <memory>

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/UIFocus.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/UserUtils.h"
#include "kit/ui/ItemCounter.h"
#include "kit/ui/WorldPoint.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/boosters/BreakSquareBooster.h"
#include "rule/boosters/IBoosterEconomy.h"
#include "rule/effects/StrikeEffect.h"

void IBooster::Initialize() {
  ILiveContent::Initialize();
  animator = gameObject()->GetComponent<ContentAnimator>();
  sound = gameObject()->GetComponent<ContentSound>();
}

int IBooster::UnlockLevel(ItemID itemID) {
  switch (itemID) {
    case ItemID::BreakNChips:
      return IBoosterEconomy::Get().GetLevelUnlock("BreakNChips");
    case ItemID::BreakCrossLineBooster:
      return IBoosterEconomy::Get().GetLevelUnlock("BreakCrossLineBooster");
    case ItemID::BreakSquareBooster:
      return IBoosterEconomy::Get().GetLevelUnlock("BreakSquareBooster");
    case ItemID::RandomPaintBooster:
      return IBoosterEconomy::Get().GetLevelUnlock("RandomPaintBooster");
    case ItemID::OpenAllFragmentBooster:
      return IBoosterEconomy::Get().GetLevelUnlock("OpenAllFragmentBooster");
    case ItemID::OpenRandomFragmentBooster:
      return IBoosterEconomy::Get().GetLevelUnlock("OpenRandomFragmentBooster");
    default:
      return 0;
  }
}

// Without a session the level counts as 0. An item with unlock level 1 is then locked, while one
// that UnlockLevel does not list passes as 0 >= 0.
bool IBooster::IsUnlocked() const {
  if (ProfileAssistant::HasMain() && ProfileAssistant::main()->IsTesting) return true;
  const int level = SessionInfo::current ? SessionInfo::current->level() : 0;
  return level >= UnlockLevel(itemID);
}

// The inventory changes before the profile is written and the counters are refreshed, so both work
// with the new count. A prepaid item is still noted in the session's list.
void IBooster::OnBoosterUsed() {
  if (SessionInfo* s = SessionInfo::current.get()) s->achievedItemList.push_back(itemID);
  if (prepaid) {
    // Paid for when it was chosen before the level: taking it again would charge twice.
    engine::Log::Info("Booster {} was paid for before the level", ToString(itemID));
  } else {
    IBoosterEconomy::Get().SaveItems(itemID, -1, "BoosterUsed", IBoosterEconomy::Get().CurrentScene());
  }
  if (CurrentUser* user = CurrentUser::main()) UserUtils::WriteProfileOnDevice(*user);
  ItemCounter::RefreshAll();
}

void IBooster::ShowSelectedPosition(engine::Vector3 position) {
  if (engine::GameObject* marker = selectIcon.get()) {
    marker->transform()->SetPosition(position);
    marker->SetActive(true);
  }
}

void IBooster::Spotlight(const std::vector<engine::Ref<Slot>>& slots) {
  if (!UIFocus::HasMain()) return;
  // The slots of the played window: a deep level's rows outside it take no hit and do not show.
  std::vector<Slot*> list;
  for (const engine::Ref<Slot>& s : slots)
    if (Slot* x = s.get(); x && x->isActiveSlot) list.push_back(x);
  UIFocus::main()->FocusOnSlots(list, false);
}

void IBooster::EndSpotlight(const std::vector<engine::Ref<Slot>>& slots) {
  // An empty list returns early, so clearing a choice that lit nothing leaves the present focus
  // alone. UnHighlightSlot relies on this check.
  if (!UIFocus::HasMain() || slots.empty()) return;
  UIFocus::main()->NoFocusOnSlots({});
}

void IBooster::HideSelectedPosition() {
  if (engine::GameObject* marker = selectIcon.get()) marker->SetActive(false);
}

// A booster of neither family has no cancel flag and counts as not cancelled.
bool IBooster::Canceled() const {
  if (auto* m = dynamic_cast<const IMultipleUseBooster*>(this)) return m->IsCanceled();
  if (auto* t = dynamic_cast<const ITazletBooster*>(this)) return t->IsCanceled();
  return false;
}

bool IBooster::Accepted() const {
  if (auto* m = dynamic_cast<const IMultipleUseBooster*>(this)) return m->IsAccepted();
  if (auto* t = dynamic_cast<const ITazletBooster*>(this)) return t->IsAccepted();
  // A single-use booster is never asked: it counts as accepted.
  return true;
}

void IBooster::DropAccept() {
  if (auto* m = dynamic_cast<IMultipleUseBooster*>(this)) m->NoAccept();
  if (auto* t = dynamic_cast<ITazletBooster*>(this)) t->accepted = false;
}

// `target` and `confirmed` belong to the caller and must stay valid until the routine ends, since
// both are used after the waits.
engine::Routine IBooster::ChooseAndConfirm(std::function<void(Slot*)> onClick, std::function<bool()> chosen,
                                           std::function<void()> unHighlight, const engine::Ref<Slot>* target,
                                           bool* confirmed) {
  *confirmed = false;
  BoosterClicks::ChangeMode(true);
  const int clickId = BoosterClicks::onClick.Add(this, onClick);
  // The question holds its own copy: g++ 12 can bind a lambda's reference to a routine's
  // parameter to the caller's argument rather than the routine's own copy, which is gone once
  // the routine first waits.
  auto chosenOrCanceled = [chosen, this] { return chosen() || Canceled(); };
  co_await engine::Until(chosenOrCanceled);
  // An Accept pressed before there was a target does not count.
  DropAccept();
  // A cancel made during the first wait still holds here, so this wait then ends at once.
  auto answered = [this] { return Accepted() || Canceled(); };
  co_await engine::Until(answered);
  // The preview, click mode and subscription are all undone before the answer is examined, so
  // accepting and cancelling leave the input in the same state.
  if (unHighlight) unHighlight();
  BoosterClicks::ChangeMode(false);
  BoosterClicks::onClick.Remove(clickId);

  // Cancel wins when both flags are set. The target is read through the pointer, so a slot picked
  // by a later tap is the one tested.
  if (Accepted() && !Canceled() && target->IsPresent()) {
    *confirmed = true;
    co_return;
  }
  if (BoosterAssistant::HasMain()) BoosterAssistant::main()->boosterMode.reset();
  // Killing the booster comes last, after its members have been used.
  Kill();
}

engine::Routine IBooster::PlayAnimation(std::string name, engine::Vector3 position, bool turned, int state,
                                        engine::Ref<BreakSquareBoosterAnim>* anim,
                                        std::function<void(BreakSquareBoosterAnim*)> prepare) {
  BreakSquareBoosterAnim* created = nullptr;
  try {
    created = Content::Emit<BreakSquareBoosterAnim>(name);
  } catch (const std::exception& e) {
    engine::Log::Error("{}: {}", name, e.what());
  }
  *anim = engine::Ref<BreakSquareBoosterAnim>(created);
  // The caller's reference has already been assigned, so after a failed emit the caller finds it
  // empty.
  if (!created) co_return;
  if (turned) created->transform()->localScale = engine::Vector3(-1, 1, 1);
  created->transform()->SetPosition(position);
  // `prepare` runs before the wait, so its changes are in place before SetState starts the
  // animation.
  if (prepare) prepare(created);
  // The check reads the caller's reference through the pointer, so that reference must outlive
  // this routine. An object that goes away also ends the wait.
  auto ready = [anim] { return !anim->IsPresent() || anim->get()->IsInit; };
  co_await engine::Until(ready);
  if (BreakSquareBoosterAnim* a = anim->get()) a->SetState(state);
}

engine::Routine IBooster::RepaintRun(std::vector<engine::Ref<Slot>> slots, ItemColor color,
                                     engine::Ref<RocketEffect> rocket) {
  // Shared with the arrival handlers, which may run after this routine has gone.
  auto pending = std::make_shared<std::vector<engine::Ref<Slot>>>(slots);
  engine::Ref<engine::GameObject> emitter = ObjectTag::GetFirst("BottomDeep");
  for (const engine::Ref<Slot>& target : slots) {
    // The sound is captured as its own reference, so the handler does not need the booster to be
    // alive. Erasing removes every equal entry: with slots A, A, B the first landing on A leaves
    // only B pending.
    auto paint = [pending, target, color, snd = sound] {
      if (Slot* s = target.get()) s->Repaint(color);
      if (ContentSound* cs = snd.get()) cs->Play("WeedCrush");
      std::erase(*pending, target);
    };
    RocketEffect* fx = nullptr;
    if (rocket.IsPresent() && emitter.IsPresent() && target.IsPresent()) {
      try {
        fx = Content::Emit<RocketEffect>(rocket.get());
      } catch (const std::exception&) {
        fx = nullptr;
      }
    }
    if (fx) {
      fx->transform()->SetPosition(WorldPointOf(emitter.get()->transform()));
      fx->Repaint(color);
      fx->SetTarget(target.get()->transform());
      fx->onReach = paint;
      fx->Play();
    } else {
      // Painting on the spot also takes the slot off the pending list, so the final wait is not
      // held up by a missing effect.
      paint();
    }
    co_await engine::Seconds(0.1);
  }
  // With 3 slots the sends fall at 0, 0.1 and 0.2 s and the item is spent at about 0.3 s, even if
  // some rockets are still flying.
  OnBoosterUsed();
  auto allPainted = [pending] { return pending->empty(); };
  co_await engine::Until(allPainted);
}

bool IBooster::OnLeftHalf(const Slot* s) {
  const int width =
      SessionInfo::current && SessionInfo::current->design() ? SessionInfo::current->design()->width() : 0;
  // A width of 9 gives 9 / 2 = 4, so x from 0 to 4 counts as left and 5 does not. Without a level
  // design the width is 0, and a null slot is never on the left.
  return s && s->x() <= width / 2;
}

engine::Routine IBooster::WaitForAnimation(engine::Ref<BreakSquareBoosterAnim> anim, float seconds, std::string what) {
  auto done = [anim] { return !anim.IsPresent() || anim.get()->IsDone; };
  // The deadline is a fixed point on the engine clock: a wait of 2.5 s begun at 10.0 ends at 12.5
  // at the latest.
  const double deadline = engine::Time::time + seconds;
  auto finished = [&done, deadline] { return done() || engine::Time::time >= deadline; };
  co_await engine::Until(finished);
  // Asking again tells a real finish from a timeout, so an animation that ends right at the
  // deadline is not logged.
  if (!done()) engine::Log::Warn("{}: animation did not finish within {:.2f} s, going on", what, seconds);
}

void IMultipleUseBooster::UnHighlightSlot() {
  HideSelectedPosition();
  // The spotlight must end before the list is cleared, because EndSpotlight does nothing for an
  // empty list.
  EndSpotlight(highlightSlot);
  highlightSlot.clear();
}

void IMultipleUseBooster::HighlightChoice(Slot* at, const std::vector<Slot*>& slots) {
  // The old marking goes even when `at` is null, so passing no slot simply clears the choice.
  UnHighlightSlot();
  if (!at) return;
  ShowSelectedPosition(at->transform()->position());
  highlightSlot.assign(slots.begin(), slots.end());
  Spotlight(highlightSlot);
}
