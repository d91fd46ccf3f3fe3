/*
 * Brings up the shop's cards in a timed sequence, sends a tapped card to the store and pays out
 * the free video pack. Start hides the cards, hooks up the buttons and starts the reveal routine,
 * which shows cards itself or hands over to ShowCoin to show everything and scroll. A purchase
 * runs through the connection check, where one is needed, and then the store's answer, with
 * buying_ held until one of them ends it. The callbacks hold a Ref to the popup and look up the
 * scene again, since either may have gone by the time the answer comes.
 */
#include "economy/store/PopupShop.h"

#include <cmath>

#include "economy/items/PopupVipDetail.h"
#include "economy/store/InAppManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/services/Billing.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/AdService.h"
#include "kit/GameConfig.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/ShopProfile.h"
#include "kit/time/TrueTime.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {

std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string("MenuScene");
}

std::string GameMode() {
  GameManager* gm = GameManager::instance();
  return gm ? ToString(gm->typeGame) : std::string();
}

std::string Level() {
  const CurrentUser* user = CurrentUser::main();
  return user ? std::to_string(user->level()) : std::string();
}

void Press(const std::string& prv, const std::string& location, const std::string& id) {
  FirebaseAnalyticsManager::instance().buttonPress(prv, location, id, GameMode(), Level());
}

BaseScene* Scene() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->baseScene() : nullptr;
}

// The received-items popup over the scene, with its close button reported.
void ShowReceived(const ItemData& items, const std::string& noteKey) {
  // With no scene or game manager there is nowhere to show the popup and the call ends silently,
  // so crediting must not depend on it.
  BaseScene* scene = Scene();
  GameManager* gm = GameManager::instance();
  if (!scene || !gm) return;
  const std::string note = gm->GetTextLocalization(noteKey);
  scene->OpenPopup<PopupVipDetail>([items, note](PopupVipDetail* p) {
    p->OnShow(items, note);
    if (p->btnClose.IsPresent())
      p->btnClose->onClick.AddListener([] { Press(SceneName() + "_PopupShop", "PopupVipDetail", "Btn_Close"); });
  });
}

void ShowMessage(const std::string& noteKey, const std::string& titleKey) {
  BaseScene* scene = Scene();
  GameManager* gm = GameManager::instance();
  if (!scene || !gm) return;
  const std::string note = gm->GetTextLocalization(noteKey), title = gm->GetTextLocalization(titleKey);
  scene->OpenPopup<PopupMessage>([note, title](PopupMessage* m) { m->OnShow(note, title); });
}

}  // namespace

bool PopupShop::FreePackAvailable() {
  const CurrentUser* user = CurrentUser::main();
  return user && user->level() >= DataLoader::LevelUnlock("FreeGift") && ProfileManager::shopProfile &&
         ProfileManager::shopProfile->FreePack();
}

void PopupShop::Start() {
  Popup::Start();
  for (auto* list : {&starterPacks, &generalPacks, &goldPacks})
    for (auto& card : *list)
      if (Shop::ShopPack* c = card.get()) {
        // Stays hidden until RevealRoutine or ShowAllPack calls Show on it.
        c->Hide();
        // The listener keeps a Ref, not the raw pointer, and OnBuy returns at once when that
        // yields null.
        if (c->btnBuy.IsPresent()) c->btnBuy->onClick.AddListener([this, ref = card] { OnBuy(ref.get()); });
      }
  if (objFreePack.IsPresent()) objFreePack->SetActive(false);
  if (objMoreOffer.IsPresent()) objMoreOffer->SetActive(false);
  if (btnMoreOffer.IsPresent()) btnMoreOffer->onClick.AddListener([this] { OnMoreOffers(); });
  if (btnFreeCoin.IsPresent()) btnFreeCoin->onClick.AddListener([this] { OnFreeCoin(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { HideShop(); });
  if (scrollRect.IsPresent()) scrollRect->SetVerticalNormalizedPosition(1);
  if (BaseScene* scene = parentScene.get()) {
    scene->OnShowUILife();
    scene->OnShowUICoin();
  }
  // The body runs once even if onClose fires again, so the two hides match the two shows made in
  // Start. Setting closedOnce_ also tells OnDestroy that ShopOpen needs no reset.
  onClose.Add([this] {
    if (std::exchange(closedOnce_, true)) return;
    if (BaseScene* scene = parentScene.get()) {
      scene->OnHideUILife();
      scene->OnHideUICoin();
    }
    GameConfig::ShopOpen = EShopOpen::Default;
  });
  StartCoroutine(RevealRoutine(), "Reveal");
}

void PopupShop::OnDestroy() {
  // A shop dropped with its scene leaves the next opening as it should be too.
  if (!closedOnce_) GameConfig::ShopOpen = EShopOpen::Default;
}

// Each wait lasts waitShowPack. With no free pack, no starter pack and the default 0.1 s, the
// general cards come at 0 and 0.1 s, the gold cards at 0.2, 0.3 and 0.4 s, and the More offers
// button at 0.5 s.
engine::Routine PopupShop::RevealRoutine() {
  ShopProfile* shop = ProfileManager::shopProfile.get();
  auto wait = [this] { return engine::Seconds(waitShowPack); };
  if (FreePackAvailable() && objFreePack.IsPresent()) {
    objFreePack->SetActive(true);
    co_await wait();
  }
  if (shop && shop->UnlockStarterPack()) {
    // One starter card at most: the first in list order that is not bought yet. The break leaves
    // the others to ShowAllPack.
    for (auto& card : starterPacks)
      if (Shop::ShopPack* c = card.get(); c && !shop->GetStarterPackBuy(Shop::PackPosition(c->packId))) {
        c->Show(true, true);
        co_await wait();
        break;
      }
  }
  if (!generalPacks.empty() && generalPacks[0].IsPresent()) generalPacks[0]->Show(true, false);
  // The free pack takes the place of the second general card, so that card appears here only when
  // the free pack is not showing.
  if (!(objFreePack.IsPresent() && objFreePack->activeSelf())) {
    co_await wait();
    if (generalPacks.size() > 1 && generalPacks[1].IsPresent()) generalPacks[1]->Show(true, false);
  }
  // In coin mode ShowAllPack shows the rest at once, so the timed gold cards and the More offers
  // button below are skipped.
  if (GameConfig::ShopOpen == EShopOpen::Coin) {
    revealDone_ = true;
    ShowCoin();
    co_return;
  }
  co_await wait();
  if (!goldPacks.empty() && goldPacks[0].IsPresent()) goldPacks[0]->Show(false, false);
  // Gold cards 1 and 2 show their unlimited-life bonus while their first purchase is still to
  // come; the later gold cards wait for ShowAllPack.
  for (size_t i = 1; i < 3 && i < goldPacks.size(); ++i) {
    co_await wait();
    if (Shop::ShopPack* c = goldPacks[i].get())
      c->Show(!(shop && shop->GetFirstBuyGoldPack(Shop::PackPosition(c->packId))), false);
  }
  co_await wait();
  if (objMoreOffer.IsPresent()) objMoreOffer->SetActive(true);
  revealDone_ = true;
}

void PopupShop::ShowAllPack() {
  ShopProfile* shop = ProfileManager::shopProfile.get();
  if (shop && shop->UnlockStarterPack())
    for (auto& card : starterPacks)
      if (Shop::ShopPack* c = card.get(); c && !shop->GetStarterPackBuy(Shop::PackPosition(c->packId)))
        c->Show(true, true);
  for (auto& card : generalPacks)
    if (Shop::ShopPack* c = card.get()) c->Show(true, false);
  if (objFreePack.IsPresent()) objFreePack->SetActive(FreePackAvailable());
  for (auto& card : goldPacks)
    if (Shop::ShopPack* c = card.get())
      c->Show(!(shop && shop->GetFirstBuyGoldPack(Shop::PackPosition(c->packId))), false);
  // Everything shows: no more offers to ask for.
  if (objMoreOffer.IsPresent()) objMoreOffer->SetActive(false);
}

void PopupShop::OnMoreOffers() {
  AudioAssistant::Shot("UIButton");
  Press("MenuScene", "PopupShop", "Btn_MoreOffers");
  ShowAllPack();
}

void PopupShop::ShowCoin() {
  ShowAllPack();
  // An earlier scroll is stopped first, so that two routines do not both drive the scroll
  // position.
  StopCoroutine(coinView_);
  coinView_ = StartCoroutine(CoinViewRoutine(), "CoinView");
}

engine::Routine PopupShop::CoinViewRoutine() {
  co_await engine::Seconds(0.5);
  float velocity = 0;
  constexpr float kSmoothTime = 0.6f;
  while (scrollRect.IsPresent() && scrollRect->verticalNormalizedPosition() > 0) {
    // Read anew each frame, so a drag by the player becomes the new starting point instead of
    // being overwritten from a stored position.
    const float current = scrollRect->verticalNormalizedPosition();
    // Critically damped spring towards 0 (the usual smooth damping).
    const float dt = std::max(engine::Time::deltaTime, 1e-4f);
    // With a frame of 0.06 s and the list resting at 1, omega is 3.33 and x is 0.2, so exp is
    // about 0.819, temp is 0.2 and next is (1 + 0.2) * 0.819 = 0.983. The velocity becomes about
    // -0.546 and carries into the next frame.
    const float omega = 2.f / kSmoothTime;
    const float x = omega * dt;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float next = (change + temp) * exp;
    // The damping only approaches 0, so the tail is cut here; the loop ends once the position
    // reads 0.
    if (next < 0.01f) next = 0;
    scrollRect->SetVerticalNormalizedPosition(next);
    co_await engine::NextFrame();
  }
}

void PopupShop::HideShop() {
  Press("MenuScene", "PopupShop", "Btn_Close");
  Close();
}

void PopupShop::OnBuy(Shop::ShopPack* pack) {
  if (!pack || buying_) return;
  buying_ = true;
  BaseScene* scene = Scene();
  // Whichever way the answer comes, this waiting view has to be closed again: the offline branch
  // and the store's callback each do it.
  if (scene) scene->OnShowWaiting();
  AudioAssistant::Shot("UIButton");
  Press("MenuScene", "PopupShop", "Btn_Buy");
  engine::Ref<PopupShop> self = this;
  engine::Ref<Shop::ShopPack> card = pack;
  const Shop::PackId id = pack->packId;
  // Worked out before the purchase and carried through it, so the received-items popup lists what
  // was asked for. Worked out again afterwards, a gold pack's first-buy bonus would be missing,
  // because the grant has marked it used by then.
  const PurchaseCredit credit = pack->Credit(SceneName() + "PopupShop");
  // The guard holds until the store has answered: a second click while the first purchase is at
  // the store (or waits for its credit) starts nothing.
  auto buy = [self, card, id, credit](bool connected) {
    BaseScene* scene = Scene();
    if (!connected) {
      if (PopupShop* s = self.get()) s->buying_ = false;
      ShowMessage("Message/Please_Check_Your_Network_Connection_And_Try_Again", "Title/Connection");
      if (scene) scene->OnCloseWaiting();
      return;
    }
    InAppManager::Instance()->PurchaseProduct(ToString(id.pack), credit, [self, card, credit](bool ok) {
      // The popup and the card may be gone by now; the result message and the waiting view are
      // handled even then.
      if (PopupShop* s = self.get()) s->buying_ = false;
      if (Shop::ShopPack* c = card.get()) c->OnPurchaseSuccessed(ok);
      // A failure is told here only while answerTold() is false, so the player does not get a
      // second message about it.
      if (ok) ShowReceived(Shop::ShopPack::Items(credit), "Message/PurchaseSuccessed");
      else if (!InAppManager::Instance()->answerTold()) ShowMessage("Message/Purchase_Failed", "Title/Message");
      if (BaseScene* scene = Scene()) scene->OnCloseWaiting();
    });
  };
  // Billing that needs no network skips the check and runs the purchase directly.
  if (engine::services::Billing::Get().NeedsNetwork()) TrueTime::CheckInternetConnection(this, buy);
  else buy(true);
}

void PopupShop::OnFreeCoin() {
  AudioAssistant::Shot("UIButton");
  Press(SceneName(), "PopupShop", "Btn_VideoAds");
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  const std::vector<ItemID> unlocked = gm->GetListItemUnlocked();
  if (unlocked.empty()) return;
  // Drawn before the video starts and captured, so the callback grants this booster whatever is
  // unlocked by then. The return above keeps the range from being empty.
  const ItemID booster = unlocked[size_t(engine::Random::Range(0, int(unlocked.size())))];
  // Disabled until the video callback, so a second tap cannot start another video for the same
  // pack.
  if (btnFreeCoin.IsPresent()) btnFreeCoin->interactable = false;
  engine::Ref<PopupShop> self = this;
  AdService::Get().ShowRewardBasedVideo([self, booster](bool watched) {
    GameManager* gm = GameManager::instance();
    PopupShop* shop = self.get();
    if (shop && shop->btnFreeCoin.IsPresent()) shop->btnFreeCoin->interactable = true;
    const std::string scene = SceneName();
    // The reward depends on the video and the game manager, not on the popup: a shop closed during
    // the video still pays out, and shop is tested only before its views are touched.
    if (watched && gm) {
      ItemData pack;
      pack.Add(ItemID::coin, 20);
      pack.Add(booster, 1);
      ShowReceived(pack, "Shop/Pack/FreePack");
      gm->SaveItems(ItemID::coin, 20, "FreePack", scene + "PopupShop", {}, true);
      gm->SaveItems(booster, 1, "FreePack", scene + "PopupShop", {}, true);
      if (ProfileManager::shopProfile) ProfileManager::shopProfile->SetFreePack(false);
      if (shop && shop->objFreePack.IsPresent()) shop->objFreePack->SetActive(false);
    } else if (gm) {
      const float y = shop ? shop->transform()->localPosition->y : 0;
      gm->OnShowToast("Message/Video_Reward_Not_Ready", {0, y, 0});
    }
    FirebaseAnalyticsManager::instance().videoAds("PopupShop", scene, watched ? "finish" : "interrupt", GameMode(),
                                                  Level());
  });
}
