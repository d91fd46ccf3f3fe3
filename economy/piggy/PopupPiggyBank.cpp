/*
 * Shows the piggy bank and opens it, for free or through the store. Show() redraws the popup from
 * the bank's record and runs again after a free opening or a purchase attempt, so the record has
 * to change before it is called. purchasing_ blocks a second opening while the store works. The
 * tutorial step lives in PlayerPrefs: Show() moves it from 1 to 2, Update() to 3 and 4, and
 * closing the popup to 5.
 */
#include "economy/piggy/PopupPiggyBank.h"

#include <algorithm>

#include "economy/items/PopupVipDetail.h"
#include "economy/offers/OfferStore.h"
#include "economy/offers/PurchaseSummary.h"
#include "economy/piggy/PiggyBank.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/UIRect.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileManager.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
PiggyBankProfile* Bank() { return ProfileManager::piggyBankProfile.get(); }
int PlayerLevel() { return CurrentUser::main() ? CurrentUser::main()->level() : 1; }
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : "MenuScene";
}
bool UnlockAll() { return GameManager::HasInstance() && GameManager::instance()->isUnlockAll; }
}  // namespace

// With everything unlocked the tutorial reads as step 0 and SetTutorial() writes nothing, so the
// stored step stays as it was.
int PopupPiggyBank::Tutorial() { return UnlockAll() ? 0 : engine::PlayerPrefs::GetInt(kTutorialKey, 0); }

void PopupPiggyBank::SetTutorial(int value) {
  if (!UnlockAll()) engine::PlayerPrefs::SetInt(kTutorialKey, value);
}

void PopupPiggyBank::Start() {
  Popup::Start();
  if (skeleton.IsPresent()) {
    // Track 0 plays animStart2 and then animStart once each, and the queued idle animation loops
    // after them.
    skeleton->SetAnimation(0, animStart2, false);
    skeleton->AddAnimation(0, animStart, false, 0);
    skeleton->AddAnimation(0, animIdle, true, 0);
  }
  if (btnOpen.IsPresent()) btnOpen->onClick.AddListener([this] { OnOpen(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnCloseButton(); });
  if (btnHelp.IsPresent()) btnHelp->onClick.AddListener([this] { OnHelp(); });
  onClose.Add(this, [] {
    // Only the last tutorial step starts a level; step 5 is stored first so that the tutorial is
    // over by the time the scene reacts.
    if (Tutorial() != 4) return;
    SetTutorial(5);
    if (GameManager* gm = GameManager::instance())
      if (BaseScene* scene = gm->baseScene()) scene->OnStartLevel();
  });
  Show();
}

void PopupPiggyBank::SetSkin(size_t index) {
  if (index >= skins.size()) return;
  skin_ = skins[index];
  if (!skeleton.IsPresent()) return;
  skeleton->SetSkin(skin_);
  // The pig's picture follows its skin.
  if (auto* picture = skeleton->GetComponent<engine::Image>()) picture->sprite = "piggy_" + skin_;
}

void PopupPiggyBank::Show() {
  PiggyBankProfile* bank = Bank();
  GameManager* gm = GameManager::instance();
  if (!bank) return;
  const int level = PlayerLevel();
  const int coins = bank->PiggyCoin();
  const int capacity = bank->PiggyMaxCoin();
  if (objFx.IsPresent()) objFx->SetActive(coins > 0);
  if (objGold.IsPresent()) objGold->SetActive(coins >= capacity);
  const int nextFree = PiggyBank::NextFreeLevel(level);
  // Must run before FreeOpen() is read: at a hundredth level it sets or clears the flag from the
  // coins held now.
  PiggyBank::RefreshFreeOpen(*bank, level);
  const bool free = bank->FreeOpen();
  if (txtNextFree.IsPresent()) {
    txtNextFree->gameObject()->SetActive(!free);
    if (!free && gm) txtNextFree->text = gm->GetTextLocalization("Feature/PiggyBank/Desc", std::to_string(nextFree));
  }
  if (objPlusCapacity.IsPresent())
    objPlusCapacity->SetActive(!free && bank->PiggyLevel() < PiggyBankProfile::kMaxLevel);
  if (free) {
    if (txtOpen.IsPresent() && gm) {
      txtOpen->text = gm->GetTextLocalization("Button/FreeOpen");
      txtOpen->alignment = engine::TextAlignment::MiddleRight;
    }
    if (txtPrice.IsPresent()) txtPrice->gameObject()->SetActive(false);
  } else if (txtPrice.IsPresent()) {
    txtPrice->gameObject()->SetActive(true);
    txtPrice->text = OfferStore::Price(OfferStore::kPiggyPack);
  }
  // With a capacity of 1000, 0 coins give skin 0, 400 give skin 1 and 1000 or more give skin 2.
  SetSkin(coins <= 0 ? 0 : coins < capacity ? 1 : 2);
  if (btnOpen.IsPresent()) btnOpen->interactable = coins > 0 && !purchasing_;
  if (txtprogress.IsPresent()) txtprogress->text = bank->ToString();
  if (Tutorial() == 1) {
    // The tutorial's first showing overrides the skin picked above, so the pig wears skin 1 even
    // if the bank is empty.
    SetSkin(1);
    SetTutorial(2);
  }
  if (imgProgress.IsPresent()) imgProgress->fillAmount = 0;
  // A fill still running from an earlier Show() would add its own steps to the same bar.
  if (fill_) StopCoroutine(fill_);
  fill_ = StartCoroutine(FillRoutine(), "Fill");
}

engine::Routine PopupPiggyBank::FillRoutine() {
  PiggyBankProfile* bank = Bank();
  if (!bank || !imgProgress.IsPresent()) co_return;
  const float target = bank->Rate();
  GameManager* gm = GameManager::instance();
  float frame = gm && gm->deltaTime > 0 ? gm->deltaTime : 1.f / 60.f;
  // The step is fixed once from the current frame time, so the bar fills in about half a second: a
  // target of 0.6 at 1/60 s gives 0.02 a frame, 30 frames. The lower bound keeps the step above
  // zero for a tiny target.
  const float step = std::max(target * 2 * frame, 1e-4f);
  while (imgProgress.IsPresent() && imgProgress->fillAmount < target) {
    // Clamping lands exactly on the target, which ends the loop.
    imgProgress->fillAmount = std::min(target, imgProgress->fillAmount + step);
    co_await engine::NextFrame();
  }
}

void PopupPiggyBank::Update() {
  // Tutorial steps: a new touch or the back key moves on.
  const int step = Tutorial();
  if (step != 2 && step != 3) return;
  if (!engine::Input::GetMouseButtonDown(0) && !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  if (step == 2) {
    SetTutorial(3);
  } else {
    SetTutorial(4);
    // Step 4 waits for the popup to close, so the hand points at the close button.
    if (parentScene.IsPresent() && btnClose.IsPresent()) parentScene->OnShowHand(btnClose->transform(), {0, 0, 0});
  }
}

void PopupPiggyBank::OnOpen() {
  PiggyBankProfile* bank = Bank();
  if (!bank || purchasing_ || bank->PiggyCoin() <= 0) return;
  AudioAssistant::Shot("UIButton");
  if (bank->FreeOpen()) {
    PiggyBank::OpenFree(*bank, SceneName());
    if (MenuScene* menu = MenuScene::Instance()) menu->ShowPiggyBank();
    Show();
    return;
  }
  purchasing_ = true;
  if (btnOpen.IsPresent()) btnOpen->interactable = false;
  if (parentScene.IsPresent()) parentScene->OnShowWaiting();
  // The store may answer after the popup is gone, so the callback checks this reference before
  // using it.
  engine::Ref<PopupPiggyBank> self(this);
  // The purchase pays the full capacity, whatever the bank holds; the store credits it.
  const int coins = bank->PiggyMaxCoin();
  ItemData paid;
  paid.Add(ItemID::coin, coins);
  const PurchaseCredit credit =
      OfferStore::Credit(paid, "PiggyBankPurchaseSuccessed", SceneName() + "PiggyBankPurchaseSuccessed", true,
                         OfferStore::kGrantPiggyBank, 0);
  OfferStore::Purchase(OfferStore::kPiggyPack, credit, [self, coins](bool ok) {
    if (self.IsPresent()) self->OnPurchased(ok, coins);
  });
}

void PopupPiggyBank::OnPurchased(bool ok, int coins) {
  // Cleared before Show(), which uses it to decide whether the open button can be pressed again.
  purchasing_ = false;
  PiggyBankProfile* bank = Bank();
  if (parentScene.IsPresent()) parentScene->OnCloseWaiting();
  if (!ok || !bank) {
    if (parentScene.IsPresent()) parentScene->OpenPopup<PopupMessage>();
    Show();
    return;
  }
  FirebaseAnalyticsManager::instance().iapPurchased(std::to_string(OfferStore::kPiggyPack),
                                                    OfferStore::ProductId(OfferStore::kPiggyPack), "PiggyPack");
  if (MenuScene* menu = MenuScene::Instance()) menu->ShowPiggyBank();
  Show();
  // Built from the capacity captured before the purchase, because the grant has emptied the bank
  // and raised its level by now.
  ItemData paid;
  paid.Add(ItemID::coin, coins);
  OfferStore::ShowPurchaseSummary(paid, "PopupPiggyBank");
}

void PopupPiggyBank::OnHelp() {
  AudioAssistant::Shot("UIButton");
  // Help stays shut during tutorial steps 1 to 4, so it can't cover the guided popup.
  if (Tutorial() >= 1 && Tutorial() <= 4) return;
  if (parentScene.IsPresent())
    parentScene->OpenPopup<PopupHelp>([](PopupHelp* p) { p->OnShow(DataLoader::helpPiggyBank.HelpData); });
}

void PopupPiggyBank::OnCloseButton() {
  if (btnClose.IsPresent()) {
    if (!btnClose->interactable) return;
    // Disabled at the first click so that a second one can't restart the closing animation.
    btnClose->interactable = false;
  }
  if (skeleton.IsPresent()) skeleton->SetAnimation(0, animEnd, false);
  if (parentScene.IsPresent()) parentScene->OnDisableHand();
  Close();
}
