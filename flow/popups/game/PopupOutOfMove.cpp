/*
 * Sells extra moves for coins or for a watched video, with a price and boosters that depend on the
 * player's level and on a counter kept by GameScene. OfferFor turns the two into an Offer,
 * OnUpdateUI shows it and stores the capped counter back, and the close listener added in Start
 * raises the counter by one for the next time. Buying and watching both add moves to the running
 * session and end through Closing, while giving up closes at once.
 */
#include "flow/popups/game/PopupOutOfMove.h"

#include <algorithm>
#include <memory>

#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/game/GameScene.h"
#include "flow/services/AdService.h"
#include "kit/GameConfig.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
int PlayerLevel() {
  const CurrentUser* user = CurrentUser::main();
  return user ? user->level() : 1;
}
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : "";
}
// Only the anchor's height is used; the toast stays at x 0, and at height 0 when there is no
// anchor.
engine::Vector3 ToastAt(const engine::Ref<engine::UIRect>& anchor) {
  return {0, anchor.IsPresent() ? anchor->anchoredPosition.y : 0, 0};
}
}  // namespace

// Each booster the player's level has not unlocked caps the counter, and the lowest cap wins. With
// a counter of 5 and only RainbowCandy still locked, the counter becomes 2, which gives the price
// at index 2 (or the last one of a shorter list) and the rocket and bomb boosters.
PopupOutOfMove::Offer PopupOutOfMove::OfferFor(int counter, int playerLevel) {
  Offer o;
  // Taken from the counter before the caps, so a low-level player whose counter is capped back to
  // 0 does not get the video offer again.
  o.video = counter == 0;
  if (playerLevel < DataLoader::LevelUnlock("RocketCandy")) counter = std::min(0, counter);
  if (playerLevel < DataLoader::LevelUnlock("BombCandy")) counter = std::min(1, counter);
  if (playerLevel < DataLoader::LevelUnlock("RainbowCandy")) counter = std::min(2, counter);
  o.counter = counter;
  const auto& prices = GameConfig::CoinAddMove;
  // Counters past the end of the list keep the last price: with three prices, a counter of 5 uses
  // index 2. The empty test must come first, since clamp needs an upper bound that is not below
  // the lower one.
  o.price = prices.empty() ? 0 : prices[size_t(std::clamp(counter, 0, int(prices.size()) - 1))];
  if (counter >= 1) o.boosters.push_back(ItemID::RocketStartBooster);
  if (counter >= 2) o.boosters.push_back(ItemID::BombStartBooster);
  if (counter >= 3) o.boosters.push_back(ItemID::LightningBombStartBooster);
  return o;
}

void PopupOutOfMove::Press(const char* button) {
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupOutOfMove", button, "Tazlet_Vrome",
                                                   std::to_string(PlayerLevel()));
}

void PopupOutOfMove::Start() {
  Popup::Start();
  engine::Ref<PopupOutOfMove> self = this;
  auto bind = [self](engine::Ref<engine::Button>& button, void (PopupOutOfMove::*handler)()) {
    if (button.IsPresent())
      button->onClick.AddListener([self, handler] {
        if (PopupOutOfMove* p = self.get()) (p->*handler)();
      });
  };
  bind(btnBuy, &PopupOutOfMove::OnBuyMoves);
  bind(btnVideo, &PopupOutOfMove::OnFreeMove);
  bind(btnClose, &PopupOutOfMove::OnGiveUp);
  bind(btnHelpVideoAds, &PopupOutOfMove::OnShowHelpVideoAds);
  // Read before OnUpdateUI below, which puts this number in the text; without a session or rule
  // the member keeps the value it had.
  if (const SessionInfo* session = SessionInfo::current.get())
    if (const LevelRule* rule = session->rule.get()) movesOfferCount = rule->movesOfferCount;
  engine::Ref<BaseScene> scene = parentScene;
  if (BaseScene* s = scene.get()) s->OnShowUICoin();
  // Runs however the popup is closed, so a purchase, a watched video and giving up all raise the
  // counter. It captures the scene, not the popup.
  onClose.Add([scene] {
    if (GameScene* game = GameScene::Instance()) game->SetOutOfMovesCounter(game->OutOfMovesCounter() + 1);
    if (BaseScene* s = scene.get()) s->OnHideUICoin();
  });
  StartCoroutine(VideoDimmer(), "VideoDimmer");
  OnUpdateUI();
}

// Checks once a second, in real time, whether a video is ready and shows the icon at half opacity
// while it is not. The button itself stays pressable.
engine::Routine PopupOutOfMove::VideoDimmer() {
  while (true) {
    if (imgVideo.IsPresent()) imgVideo->color = {1, 1, 1, AdService::Get().IsVideoReady() ? 1.f : 0.5f};
    co_await engine::SecondsRealtime(1);
  }
}

void PopupOutOfMove::OnUpdateUI() {
  GameScene* scene = GameScene::Instance();
  const int before = scene ? scene->OutOfMovesCounter() : 0;
  offer = OfferFor(before, PlayerLevel());
  // The capped value is stored, so the step added on close starts from the cap: a counter of 5
  // capped to 2 becomes 3, not 6.
  if (scene) scene->SetOutOfMovesCounter(offer.counter);
  if (btnVideo.IsPresent()) btnVideo->gameObject()->SetActive(offer.video);
  if (objectBoosterParrent.IsPresent()) objectBoosterParrent->SetActive(offer.counter != 0);
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  if (txtCoin.IsPresent()) txtCoin->text = gm->GetTextLocalization("Button/PlayOnN", std::to_string(offer.price));
  const std::string moves = std::to_string(movesOfferCount);
  if (offer.counter == 0) {
    // Reached when the counter was above 0 but the caps brought it down to 0. The video button is
    // hidden then, so the buy button and the text get their own positions.
    if (!offer.video) {
      if (btnBuy.IsPresent())
        if (auto* r = btnBuy->GetComponent<engine::UIRect>()) r->anchoredPosition = {0, -313};
      if (txtDesc.IsPresent())
        if (auto* r = txtDesc->GetComponent<engine::UIRect>()) r->anchoredPosition = {-0.6f, -150};
    }
    if (txtDesc.IsPresent()) txtDesc->text = gm->GetText("Message/Get_X_Move_To_Keep_Play", {moves});
    return;
  }
  if (txtDesc.IsPresent())
    txtDesc->text =
        gm->GetText("Message/Get_X_Move_And_Boosters", {"<color=#CE4CC6><size=40>" + moves + "</size></color>",
                                                        "<color=#CE4CC6>" + gm->GetText("Word/Boosters") + "</color>"});
  // The counter is also the number of booster objects shown: at 2 the first two are active and the
  // rest are off.
  for (size_t i = 0; i < objectBooster.size(); ++i)
    if (engine::GameObject* o = objectBooster[i].get()) o->SetActive(int(i) < offer.counter);
}

void PopupOutOfMove::OnBuyMoves() {
  Press("Btn_Coin");
  if (isTazlet) return;
  GameManager* gm = GameManager::instance();
  CurrentUser* user = CurrentUser::main();
  if (!gm || !user) return;
  // Closing turns this button off and then waits a second, so a press during that wait cannot buy
  // again.
  if (btnBuy.IsPresent() && !btnBuy->interactable) return;
  if (user->Item(ItemID::coin) < offer.price) {
    AudioAssistant::Shot("UIButton");
    gm->OnShowToast("Message/You_Have_No_Enough_Gold", ToastAt(tfToast));
    if (BaseScene* scene = parentScene.get()) scene->OnShowShop(true);
    return;
  }
  AudioAssistant::Shot("BuyItemByCoin");
  const int moves = movesOfferCount;
  const std::vector<ItemID> boosters = offer.boosters;
  // The coins are spent (and stored) first; only a spend that went through adds the moves.
  bool spent = false;
  // The callback writes to a local by reference and the result is read right after the call, so
  // this depends on SaveItems calling back before it returns.
  gm->SaveItems(
      ItemID::coin, -offer.price, "BuyMove", SceneName() + "PopupOutOfMove_Btn_BuyMove",
      [&spent](bool ok) { spent = ok; }, false, ItemID::AdditionMoves);
  if (!spent) return;
  if (SessionInfo* session = SessionInfo::current.get())
    for (int i = 0; i < moves; ++i) session->AddMove();
  // Only the paid route hands out boosters; the video is offered at counter 0, where the list is
  // empty.
  for (ItemID id : boosters) gm->listItemIDBooster.push_back(id);
  StartCoroutine(Closing(), "Closing");
}

void PopupOutOfMove::OnFreeMove() {
  GameScene* scene = GameScene::Instance();
  if (scene && scene->OutOfMovesCounter() != 0) return;
  Press("Btn_VideoAds");
  // Off while the video runs, so it cannot be requested twice; the callback turns it on again only
  // if the video was not watched to the end.
  if (btnVideo.IsPresent()) btnVideo->interactable = false;
  engine::Ref<PopupOutOfMove> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool watched) {
    PopupOutOfMove* p = self.get();
    FirebaseAnalyticsManager::instance().videoAds("outofmoves", SceneName(), watched ? "finish" : "interrupt",
                                                  "Tazlet_Vrome", std::to_string(PlayerLevel()));
    // The result is logged before this check, so it is counted even if the popup is gone; the
    // moves need the popup, because movesOfferCount is read from it.
    if (!p) return;
    if (watched) {
      if (SessionInfo* session = SessionInfo::current.get())
        for (int i = 0; i < p->movesOfferCount; ++i) session->AddMove();
      p->StartCoroutine(p->Closing(), "Closing");
      return;
    }
    if (GameManager* gm = GameManager::instance())
      gm->OnShowToast("Message/Video_Reward_Not_Ready", ToastAt(p->tfToast));
    if (p->btnVideo.IsPresent()) p->btnVideo->interactable = true;
  });
}

// Shared end of both ways to get moves. The controls are shut off first, so nothing can be pressed
// while the animation plays for the second before Close.
engine::Routine PopupOutOfMove::Closing() {
  if (txtDesc.IsPresent()) txtDesc->gameObject()->SetActive(false);
  if (objButtonClose.IsPresent()) objButtonClose->SetActive(false);
  if (btnBuy.IsPresent()) btnBuy->interactable = false;
  if (btnVideo.IsPresent()) btnVideo->interactable = false;
  if (skeletonGraphic.IsPresent()) skeletonGraphic->SetAnimation(0, strAnim, true);
  co_await engine::Seconds(1);
  Close();
}

void PopupOutOfMove::OnGiveUp() {
  Press("Btn_Close");
  Close();
}

// Builds a single help row and keeps it in shared pointers, which the opening callback captures by
// value, so the row outlives this function if the callback runs later.
void PopupOutOfMove::OnShowHelpVideoAds() {
  AudioAssistant::Shot("UIButton");
  auto row = std::make_shared<HelpData>();
  row->idItem = -1;
  row->TypeData = 1;
  row->title = "Button/Free5Moves";
  row->description = "Message/VideoAds/BuyMovesDesc";
  std::vector<std::shared_ptr<HelpData>> rows{row};
  if (BaseScene* scene = parentScene.get())
    scene->OpenPopup<PopupHelp>([rows](PopupHelp* help) { help->OnShow(rows, false); }, true);
}
