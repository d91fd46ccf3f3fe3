/*
 * Offers a player without lives a paid refill, a video button or the wait for the next life. Start
 * sets the price, wires the buttons and runs two coroutines, one for the countdown and one for the
 * video button's tint. The handler added to onClose hides the counters that Start showed and
 * enters the level if there is a life by then. In the game scene the close button loads the menu
 * instead.
 */
#include "economy/lives/PopupOutOfLife.h"

#include "economy/lives/LifeRefill.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/SceneString.h"
#include "kit/profile/CurrentUser.h"
#include "kit/time/LifeSystemTask.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
std::string SceneOf(GameManager* gm) { return gm ? GameManager::SceneName(gm->CurrentScene) : ""; }
}  // namespace

// Without a user the level is reported as 1; without a manager the scene and mode are empty.
void PopupOutOfLife::Report(const char* button) {
  GameManager* gm = GameManager::instance();
  const CurrentUser* user = CurrentUser::main();
  FirebaseAnalyticsManager::instance().buttonPress(SceneOf(gm), "PopupOutOfLife", button,
                                                   gm ? ToString(gm->typeGame) : "",
                                                   std::to_string(user ? user->level() : 1));
}

void PopupOutOfLife::Toast(const std::string& key) {
  if (GameManager* gm = GameManager::instance())
    gm->OnShowToast(key, {0, tfToast.IsPresent() ? tfToast->anchoredPosition.y : 0, 0});
}

void PopupOutOfLife::Start() {
  Popup::Start();
  CurrentUser* user = CurrentUser::main();
  // Read once at opening, so the price stays the same while the popup is up. No lives cost (5 - 0)
  // * 10 = 50 coins, and a missing user counts as no lives.
  goldRefill = SecuredInt(LifeRefill::Price(user ? user->Item(ItemID::life) : 0));
  if (txtGoldRefill.IsPresent()) txtGoldRefill->text = std::to_string(goldRefill.Value());
  StartCoroutine(Countdown(), "Countdown");
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnCloseButton(); });
  if (btnVideoAds.IsPresent()) btnVideoAds->onClick.AddListener([this] { OnVideo(); });
  if (btnBuyLife.IsPresent()) btnBuyLife->onClick.AddListener([this] { OnBuy(); });
  if (parentScene.IsPresent()) {
    parentScene->OnShowUILife();
    parentScene->OnShowUICoin();
  }
  // The handler holds the scene by Ref instead of capturing this, and checks it because the scene
  // may be gone by the time the popup closes.
  engine::Ref<BaseScene> scene = parentScene;
  onClose.Add([scene] {
    if (!scene.IsPresent()) return;
    scene->OnHideUILife();
    scene->OnHideUICoin();
    CurrentUser* u = CurrentUser::main();
    // Lives are read at closing time, so a bought life and one gained by waiting both lead into
    // the level.
    if (u && u->lifeSystem->HasLife()) scene->OnStartLevel();
  });
  StartCoroutine(TintVideo(), "TintVideo");
}

// Redraws the timer and the fill once a second, and ends at the first life with the text that
// invites the player to continue. A new life can therefore show up to a second late.
engine::Routine PopupOutOfLife::Countdown() {
  while (true) {
    CurrentUser* user = CurrentUser::main();
    if (!user) co_return;
    if (user->Item(ItemID::life) > 0) {
      if (txtTimeLifes.IsPresent())
        if (GameManager* gm = GameManager::instance())
          txtTimeLifes->text = gm->GetTextLocalization("Message/Click_here_to_continue");
      co_return;
    }
    if (txtTimeLifes.IsPresent()) txtTimeLifes->text = user->lifeSystem->GetTimer();
    if (imgFillLife.IsPresent()) imgFillLife->fillAmount = user->lifeSystem->GetLifeProgression();
    co_await engine::Seconds(1);
  }
}

engine::Routine PopupOutOfLife::TintVideo() {
  while (true) {
    // No ad service yet: no rewarded video is ever ready.
    if (imgVideo.IsPresent()) imgVideo->color = {1, 1, 1, 0.5f};
    co_await engine::Seconds(1);
  }
}

void PopupOutOfLife::OnCloseButton() {
  if (btnClose.IsPresent()) btnClose->interactable = false;
  Report("Btn_Close");
  GameManager* gm = GameManager::instance();
  // In the game scene Close is not called here; the scene change takes over. Elsewhere, or without
  // a manager, Close leads to the onClose handler.
  if (gm && gm->CurrentScene == GameManager::ENameSceneStay::GameScene) gm->LoadScene(SceneString::MenuScene);
  else Close();
}

void PopupOutOfLife::OnBuy() {
  CurrentUser* user = CurrentUser::main();
  const int price = goldRefill.Value();
  // A missing user is treated like one short of coins, so the purchase below can count on a user.
  if (!user || user->Item(ItemID::coin) < price) {
    AudioAssistant::Shot("UIButton");
    Toast("Message/You_Have_No_Enough_Gold");
    if (parentScene.IsPresent()) parentScene->OnShowShop(false);
  } else {
    AudioAssistant::Shot("BuyItemByCoin");
    // The popup closes only after a successful refill, so the onClose handler then finds lives and
    // starts the level. After a failed spend it stays open.
    GameManager* gm = GameManager::instance();
    // The coins go first; a spend that did not go through refills nothing.
    if (LifeRefill::Buy(price, "BuyLife", SceneOf(gm) + "PopupOutOfLife_Btn_BuyLife", false))
      StartCoroutine(IEClose(), "IEClose");
  }
  // Reported on every path, whether or not anything was bought.
  Report("Btn_Coin");
}

void PopupOutOfLife::OnVideo() {
  AudioAssistant::Shot("UIButton");
  Report("Btn_VideoAds");
  if (btnVideoAds.IsPresent()) btnVideoAds->interactable = false;
  // The ad service is not in the game yet: the video reports "not rewarded".
  if (btnVideoAds.IsPresent()) btnVideoAds->interactable = true;
  Toast("Message/Video_Reward_Not_Ready");
  GameManager* gm = GameManager::instance();
  const CurrentUser* user = CurrentUser::main();
  FirebaseAnalyticsManager::instance().videoAds("outoflives", SceneOf(gm), "interrupt",
                                                gm ? ToString(gm->typeGame) : "",
                                                std::to_string(user ? user->level() : 1));
}
