/*
 * Sells units of one item for coins, or gives one unit for a watched video ad. OnShow must come
 * first, as it sets the item, the amount and the price that both buttons work from. Buying spends
 * the coins and credits the units in one commit, then opens PopupVideoX2 and closes with it; the
 * video path credits in the ad's callback. Both set busy_, which turns away further presses until
 * a failure clears it or the popup closes.
 */
#include "economy/store/PopupBuyItem.h"

#include <memory>

#include "economy/items/PopupVideoX2.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/HelpData.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/AdService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {

std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string("MenuScene");
}

void Press(const std::string& id) {
  GameManager* gm = GameManager::instance();
  const CurrentUser* user = CurrentUser::main();
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupBuyItem", id,
                                                   gm ? ToString(gm->typeGame) : std::string(),
                                                   user ? std::to_string(user->level()) : std::string());
}

// The item's number is its row in the catalogue; a number outside the table gives null, which
// callers must check.
const ItemData_Desc::Item* Catalogue(ItemID item) {
  const int i = int(item);
  if (i < 0 || size_t(i) >= DataLoader::itemData.item.size()) return nullptr;
  return &DataLoader::itemData.item[size_t(i)];
}

}  // namespace

void PopupBuyItem::Start() {
  Popup::Start();
  if (CurrentUser* user = CurrentUser::main()) gold_current = SecuredInt(user->Item(ItemID::coin));
  if (btnBuy.IsPresent()) btnBuy->onClick.AddListener([this] { OnBuyCoin(); });
  if (btnWatchVideo.IsPresent()) btnWatchVideo->onClick.AddListener([this] { OnWatchVideo(); });
  if (btnHelpVideoAds.IsPresent()) btnHelpVideoAds->onClick.AddListener([this] { OnHelp(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnCloseButton(); });
  // Registered on onClose, so the coin and life displays are hidden whichever path closes the
  // popup, but only if OnShow had shown them.
  onClose.Add([this] {
    if (!showUICoin_) return;
    if (BaseScene* scene = parentScene.get()) {
      scene->OnHideUICoin();
      scene->OnHideUILife();
    }
  });
}

void PopupBuyItem::OnShow(ItemID item, bool isShowUICoin, int addValue) {
  itemTarget = item;
  valueTarget = SecuredInt(addValue);
  const ItemData_Desc::Item* row = Catalogue(item);
  // The price is for the whole amount: 3 units at 300 coins cost 900. An item without a row gets a
  // price of 0.
  gold_target = SecuredInt(row ? row->value_buy * addValue : 0);
  GameManager* gm = GameManager::instance();
  if (imgItem.IsPresent() && gm) imgItem->sprite = gm->GetSpriteItems(item);
  if (txtValue.IsPresent()) txtValue->text = "x" + std::to_string(addValue);
  if (txtNameItem.IsPresent() && gm && row) txtNameItem->text = gm->GetTextLocalization(row->name);
  if (txtDescItem.IsPresent() && gm && row) txtDescItem->text = gm->GetTextLocalization(row->desc);
  if (txtGold.IsPresent()) txtGold->text = std::to_string(gold_target.Value());
  // Asked only now, because the answer depends on valueTarget and gold_target set above. The icon
  // and the buy button move to fill the space when the video button is hidden.
  const bool video = VideoOffered();
  if (btnWatchVideo.IsPresent()) btnWatchVideo->gameObject()->SetActive(video);
  if (tfIcon.IsPresent()) tfIcon->anchoredPosition = video ? engine::Vector2{2, 123} : engine::Vector2{2, 82};
  if (tfBuyButton.IsPresent())
    tfBuyButton->anchoredPosition = video ? engine::Vector2{0.95f, -311} : engine::Vector2{0.95f, -252};
  showUICoin_ = isShowUICoin;
  if (isShowUICoin)
    if (BaseScene* scene = parentScene.get()) {
      scene->OnShowUICoin();
      scene->OnShowUILife();
    }
}

// Divides the total back to a price per unit: 3 units for 30 coins give 10 and the video is
// offered, 3 for 33 give 11 and it is not. The test for units comes first and keeps the division
// from dividing by zero.
bool PopupBuyItem::VideoOffered() const {
  const int units = valueTarget.Value();
  return units > 0 && gold_target.Value() / units <= 10;
}

void PopupBuyItem::SetButtons(bool on) {
  for (auto* b : {btnBuy.get(), btnWatchVideo.get(), btnClose.get()})
    if (b) b->interactable = on;
}

void PopupBuyItem::OnBuyCoin() {
  if (busy_) return;
  Press("Btn_Coin");
  GameManager* gm = GameManager::instance();
  CurrentUser* user = CurrentUser::main();
  BaseScene* scene = parentScene.get();
  if (!gm || !user || itemTarget == ItemID::None) return;
  const int price = gold_target.Value(), units = valueTarget.Value();
  // The coins held now, not when the popup opened: never below 0.
  if (user->Item(ItemID::coin) < price) {
    if (scene) scene->OnShowShop(true);
    Close();
    return;
  }
  // Stays set after a successful purchase, so a second press cannot spend again while the reward
  // popup is open; only the failure branch clears it.
  busy_ = true;
  SetButtons(false);
  AudioAssistant::Shot("BuyItemByCoin");
  const std::string name = ToString(itemTarget);
  const std::string location = SceneName() + "PopupBuyItem";
  bool spent = false;
  {
    // The spend and the units reach the device together.
    engine::PlayerPrefs::CommitGroup group;
    // The callback writes to the local spent, which the next statement reads, so the units depend
    // on SaveItems answering before it returns. A failed spend leaves spent false and credits
    // nothing.
    gm->SaveItems(
        ItemID::coin, -price, "BuyItem" + name, location, [&spent](bool ok) { spent = ok; }, false, itemTarget);
    // The units under the texts the reward popup would have credited them with.
    if (spent) gm->SaveItems(itemTarget, units, "PopupBuyItem", SceneName() + "BuyItem" + name, {}, false);
  }
  if (!spent) {
    engine::Log::Error("the coins for {} could not be spent", name);
    busy_ = false;
    SetButtons(true);
    return;
  }
  ItemData reward;
  reward.Add(itemTarget, units);
  const engine::Vector3 origin = tfOrigin.IsPresent() ? tfOrigin->position() : transform()->position();
  engine::Ref<PopupBuyItem> self = this;
  // The units are stored already, so the popup is told they are credited before OnShow hands it
  // the reward. Closing it closes this one too, through a reference that is checked because this
  // popup may be gone by then.
  const bool opened = scene && scene->OpenPopup<PopupVideoX2>([self, reward, name, origin](PopupVideoX2* x2) {
    x2->SetCredited(true);
    x2->OnSetEvetFirebase("BuyItem" + name, "PopupBuyItem");
    x2->OnSetFxOrigin({origin});
    x2->OnShow(reward, true);
    x2->onClose.Add([self] {
      if (PopupBuyItem* p = self.get()) p->Close();
    });
  });
  if (!opened) Close();
}

void PopupBuyItem::OnWatchVideo() {
  if (busy_) return;
  AudioAssistant::Shot("UIButton");
  Press("Btn_VideoAds");
  busy_ = true;
  SetButtons(false);
  isPopupGameWin = true;
  BaseScene* scene = parentScene.get();
  if (scene) {
    // The old clamp target is kept so that both outcomes of the ad can put it back.
    savedClampTarget_ = scene->tfClampAll;
    if (btnWatchVideo.IsPresent()) scene->tfClampAll = btnWatchVideo->transform();
  }
  engine::Ref<PopupBuyItem> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool watched) {
    PopupBuyItem* p = self.get();
    GameManager* gm = GameManager::instance();
    const std::string scene = SceneName();
    if (p && gm) {
      const std::string name = ToString(p->itemTarget);
      if (watched) {
        const engine::Vector3 origin = p->tfOrigin.IsPresent() ? p->tfOrigin->position() : p->transform()->position();
        // A watched ad gives 1 unit, whatever amount the coin button sells. The popup closes, with
        // the clamp target restored, only once SaveItemsFx calls back.
        gm->SaveItemsFx(p->itemTarget, 1, "WatchVideoAds" + name, scene + "PopupBuyItem", origin, [self](bool) {
          PopupBuyItem* q = self.get();
          if (!q) return;
          if (BaseScene* s = q->parentScene.get()) s->tfClampAll = q->savedClampTarget_;
          q->Close();
        });
      } else {
        p->isPopupGameWin = false;
        p->busy_ = false;
        p->SetButtons(true);
        if (BaseScene* s = p->parentScene.get()) s->tfClampAll = p->savedClampTarget_;
        // The toast appears at the height of the video button, or at 0 when there is none.
        const float y = p->btnWatchVideo.IsPresent() ? p->btnWatchVideo->transform()->localPosition->y : 0;
        gm->OnShowToast("Message/Video_Reward_Not_Ready", {0, y, 0});
      }
    }
    // Outside the check for the popup, so the ad's result is reported even when the popup has gone
    // in the meantime.
    const CurrentUser* user = CurrentUser::main();
    FirebaseAnalyticsManager::instance().videoAds("PopupBuyItem", scene, watched ? "finish" : "interrupt",
                                                  gm ? ToString(gm->typeGame) : std::string(),
                                                  user ? std::to_string(user->level()) : std::string());
  });
}

void PopupBuyItem::OnHelp() {
  AudioAssistant::Shot("UIButton");
  BaseScene* scene = parentScene.get();
  if (!scene) return;
  auto row = std::make_shared<HelpData>();
  row->idItem = -1;
  row->TypeData = 1;
  row->title = "Button/FreeBoost";
  row->description = "Message/VideoAds/BuyBoostDesc";
  scene->OpenPopup<PopupHelp>([row](PopupHelp* help) { help->OnShow({row}); }, true);
}

void PopupBuyItem::OnCloseButton() {
  // The player cannot close the popup during a purchase or an ad; the code's own paths call Close
  // directly and pass this guard by.
  if (busy_) return;
  Press("Btn_Close");
  Close();
}
