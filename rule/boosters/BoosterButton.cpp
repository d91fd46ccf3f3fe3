/*
 * Ties one bar button to a booster template and to the session's SelectedBoosters queue. Until
 * SetTemplate supplies a booster, Refresh and OnClick have nothing to act on. Refresh redraws
 * count and lock from the player record, and is called again when ItemCounter::refresh is raised
 * or the buy popup closes. OnClick changes the queue or opens that popup; it takes no item itself.
 */
#include "rule/boosters/BoosterButton.h"

#include <algorithm>

#include "board/session/SessionInfo.h"
#include "board/view/UIFocusRegister.h"
#include "engine/Log.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/ui/ItemCounter.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/IBoosterEconomy.h"

void BoosterButton::Awake() {
  animation = gameObject()->GetComponent<engine::Animation>();
  button = gameObject()->GetComponent<engine::Button>();
  // The listener holds a Ref instead of `this`, so a click arriving after the component is gone
  // does nothing.
  if (engine::Button* b = button.get())
    b->onClick.AddListener([ref = engine::Ref<BoosterButton>(this)] {
      if (BoosterButton* self = ref.get()) self->OnClick();
    });
  // This listener captures a bare `this`, so it depends on OnDisable to remove it.
  refreshId = ItemCounter::refresh.Add(this, [this] { Refresh(); });
  subscribed = true;
}

void BoosterButton::Update() {
  const engine::Button* b = button.get();
  const bool down = b && b->isPressed();
  // Only a change is acted on: a press held for 30 frames calls OnPointerDown once, in the first.
  if (down == pressed) return;
  pressed = down;
  if (down) OnPointerDown();
  else OnPointerUp();
}

void BoosterButton::OnDisable() {
  // The flag keeps a second disable from removing the same id again.
  if (subscribed) ItemCounter::refresh.Remove(refreshId);
  subscribed = false;
}

void BoosterButton::SetTemplate(IBooster* templ) {
  boosterTemplate = templ;
  if (engine::Image* image = icon.get(); image && templ) {
    image->sprite = templ->icon;
    // The row-and-column icon is wider than tall.
    if (templ->itemID == ItemID::BreakCrossLineBooster)
      if (auto* rect = image->gameObject()->GetComponent<engine::UIRect>()) rect->sizeDelta = {55, 50};
  }
  Refresh();
  // The spotlight finds the button by its booster.
  if (templ) {
    auto* focusRegister = GetComponent<UIFocusRegister>();
    // A later template reuses the register component instead of adding a second one.
    if (!focusRegister) focusRegister = gameObject()->AddComponent<UIFocusRegister>();
    focusRegister->StartCoroutine(focusRegister->Register(templ->itemID), "Register");
  }
}

void BoosterButton::Refresh() {
  IBooster* templ = boosterTemplate.get();
  CurrentUser* user = CurrentUser::main();
  // With no template, profile or player the button keeps its last look.
  if (!templ || !ProfileAssistant::HasMain() || !user) return;
  if (templ->IsUnlocked()) {
    if (auto* o = counterObject.get()) o->SetActive(true);
    if (auto* o = lockObject.get()) o->SetActive(false);
  } else {
    engine::Log::Info("Booster {} chua unlock", ToString(templ->itemID));
    if (auto* o = counterObject.get()) o->SetActive(false);
    if (auto* o = lockObject.get()) o->SetActive(true);
    if (auto* i = icon.get()) i->gameObject()->SetActive(false);
  }
  const int count = user->Item(templ->itemID);
  // With a nullCounter object, either it or the label shows: a count of 0 shows the object, a
  // count of 2 the label "2". Without one the label stays visible and reads "0".
  if (auto* o = nullCounter.get()) o->SetActive(count <= 0);
  if (auto* label = counter.get()) {
    label->gameObject()->SetActive(!nullCounter.get() || count > 0);
    label->text = std::to_string(count);
  }
}

void BoosterButton::OnClick() {
  // Taps are dropped while a booster runs, so this button cannot change the queue in the middle of
  // a run.
  if (BoosterAssistant::HasMain() && BoosterAssistant::main()->isRunning) return;
  IBooster* templ = boosterTemplate.get();
  if (!templ || !SessionInfo::current) return;
  // The sound comes before the permission checks, so a refused tap is heard too.
  AudioAssistant::Shot("Tazlet_PickupBooster");
  const SessionInfo::Settings& settings = SessionInfo::current->settings;
  const bool single = dynamic_cast<ISingleUseBooster*>(templ) != nullptr;
  const bool multi = dynamic_cast<IMultipleUseBooster*>(templ) != nullptr;
  const bool tazlet = dynamic_cast<ITazletBooster*>(templ) != nullptr;
  // A disabled single-use booster is refused without a sign; the other two kinds shake the button.
  if (single && !settings.sBoostersEnable) return;
  if ((multi && !(settings.mBoostersEnable && templ->IsUnlocked())) ||
      (tazlet && !(settings.tBoostersEnable && templ->IsUnlocked()))) {
    if (engine::Animation* a = animation.get()) a->Play("Shake");
    return;
  }
  CurrentUser* user = CurrentUser::main();
  const int count = user ? user->Item(templ->itemID) : 0;
  auto& queue = SessionInfo::current->SelectedBoosters;
  auto queued =
      std::find_if(queue.begin(), queue.end(), [&](const engine::Ref<IBooster>& r) { return r.get() == templ; });
  // The count is tested before the queue, so with no item left a tap offers 3 to buy even if the
  // booster is already queued.
  if (count <= 0) {
    IBoosterEconomy::Get().ButtonPress("Btn_NotEnoughBooster");
    // The popup can outlast the button, hence the Ref in its closing callback.
    IBoosterEconomy::Get().PopupBuyItem(templ->itemID, true, 3, [ref = engine::Ref<BoosterButton>(this)] {
      if (BoosterButton* self = ref.get()) self->Refresh();
    });
  } else if (queued != queue.end()) {
    // A second tap takes a queued booster out again, except a tazlet one, which stays queued.
    if (!tazlet) {
      IBoosterEconomy::Get().ButtonPress("Btn_TazletBooster");
      queue.erase(queued);
    }
  } else {
    IBoosterEconomy::Get().ButtonPress("Btn_VromeBooster" + ToString(templ->itemID));
    queue.emplace_back(templ);
  }
  // A spotlight on this button (a tutorial asking for it) ends with the press.
  if (auto* focusRegister = GetComponent<UIFocusRegister>()) focusRegister->OnClick();
}

void BoosterButton::OnPointerDown() {
  if (auto* o = btnClick.get()) o->SetActive(true);
}

void BoosterButton::OnPointerUp() {
  if (auto* o = btnClick.get()) o->SetActive(false);
}
