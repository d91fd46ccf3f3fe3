/*
 * Runs the free-gift popup and its starter-pack cards. A tap on the booster button goes through
 * OnClick to the ad service, whose answer comes back to OnVideoClosed; a rewarded one is saved
 * through GameManager, and OnVideoProgress then sets the buttons again. The coins take a separate
 * path, OnCollectVideoProgress, gated by the video count. Two PlayerPrefs flags record what was
 * already taken, and both are written before the save starts. The cards work apart from this: Show
 * decides whether a card is on sale and registers a per-second listener, which Off has to remove
 * before the card goes away.
 */
#include "economy/freegift/PopupVideoReward.h"

#include <algorithm>
#include <memory>

#include "economy/items/ItemCard.h"
#include "economy/items/PopupVipDetail.h"
#include "economy/offers/OfferStore.h"
#include "economy/offers/PurchaseSummary.h"
#include "economy/starter/StarterPackManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/AdService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ThisPlatform.h"
#include "kit/values/EnumText.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
// These helpers feed the analytics and SaveItems calls, so they fall back to a fixed value (menu
// scene, level 1, Tazlet_Vrome) when the manager or the user is absent.
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : "MenuScene";
}
std::string Level() { return std::to_string(CurrentUser::main() ? CurrentUser::main()->level() : 1); }
std::string Mode() {
  GameManager* gm = GameManager::instance();
  return ToString(gm ? gm->typeGame : ETypeGame::Tazlet_Vrome);
}
BaseScene* Scene() {
  GameManager* gm = GameManager::instance();
  return gm ? gm->baseScene() : nullptr;
}
// Works in whole seconds because the sale's end is stored in that unit; the integer division drops
// the fraction. The device clock stands in while TrueTime is not known.
std::int64_t NowSeconds() {
  const DateTime now = TrueTime::IsKnown() ? TrueTime::Now() : DateTime::Now();
  return now.ticks / TimeSpan::TicksPerSecond;
}
// The two lists are parallel, so the search stops at the end of the shorter one. The first match
// wins, and an item the pack lacks gives 0.
int Amount(const ItemData& data, ItemID id) {
  for (size_t i = 0; i < data.IDItems.size() && i < data.ValueItems.size(); ++i)
    if (data.IDItems[i] == int(id)) return data.ValueItems[i];
  return 0;
}
// The purchase-failed message popup.
void OpenPurchaseFailed() {
  BaseScene* scene = Scene();
  GameManager* gm = GameManager::instance();
  if (!scene || !gm) return;
  const std::string note = gm->GetTextLocalization("Message/Purchase_Failed");
  const std::string title = gm->GetTextLocalization("Title/Message");
  scene->OpenPopup<PopupMessage>([note, title](PopupMessage* m) { m->OnShow(note, title); });
}
}  // namespace

// ---- the popup ----

float PopupVideoReward::Progress() {
  // Without a profile the count is 0. Seven videos out of ten give 0.7; twelve would give 1.2 and
  // are held at 1, the value callers test for.
  const int count = ProfileManager::userProfile ? ProfileManager::userProfile->VideoAdCounter() : 0;
  return std::clamp(float(count) / float(kVideosForCoins), 0.f, 1.f);
}

bool PopupVideoReward::BoosterVideoOffered() {
  if (engine::PlayerPrefs::GetInt(kBoosterWatchedKey, 0) != 0) return false;
  GameManager* gm = GameManager::instance();
  return gm && !gm->GetListItemUnlocked().empty();
}

void PopupVideoReward::Start() {
  Popup::Start();
  if (ThisPlatform::IsIphoneX()) transform()->localScale = {0.9f, 0.9f, 0.9f};
  // The field starts at 0, so the amount has to be set before the info or collect button reads it.
  coinReward = SecuredInt(40);
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([this] {
      // SetProtected locks the popup through this flag while a reward is being saved.
      if (btnClose->interactable) Close();
    });
  if (btnGetReward.IsPresent()) btnGetReward->onClick.AddListener([this] { OnClick(); });
  if (btnInforReward.IsPresent()) btnInforReward->onClick.AddListener([this] { OnShowInforReward(); });
  if (btnHelp.IsPresent()) btnHelp->onClick.AddListener([this] { OnShowHelp(); });
  for (auto& card : starterPacks)
    if (card.IsPresent()) card->Show();
  if (btnCollect.IsPresent()) btnCollect->onClick.AddListener([this] { OnCollectVideoProgress(); });
  OnVideoProgress();
}

void PopupVideoReward::OnDisable() {
  for (auto& card : starterPacks)
    if (card.IsPresent()) card->Off();
}

void PopupVideoReward::OnVideoProgress() {
  const int count = ProfileManager::userProfile ? ProfileManager::userProfile->VideoAdCounter() : 0;
  const float fill = Progress();
  if (txtValueProgress.IsPresent())
    txtValueProgress->text = std::to_string(count) + "/" + std::to_string(kVideosForCoins);
  if (imgProgress.IsPresent()) imgProgress->fillAmount = fill;
  const bool watched = engine::PlayerPrefs::GetInt(kBoosterWatchedKey, 0) != 0;
  if (fill >= 1 || watched) {
    if (animReward.IsPresent()) animReward->SetAnimation(0, "idel", true);
    if (btnCollect.IsPresent()) btnCollect->gameObject()->SetActive(fill >= 1);
    if (btnCollectNotDone.IsPresent()) btnCollectNotDone->SetActive(watched && fill < 1);
    if (btnGetReward.IsPresent()) btnGetReward->gameObject()->SetActive(false);
    return;
  }
  if (btnCollect.IsPresent()) btnCollect->gameObject()->SetActive(false);
  if (btnCollectNotDone.IsPresent()) btnCollectNotDone->SetActive(false);
  // The booster video is offered only while a booster is unlocked to draw from.
  if (btnGetReward.IsPresent()) btnGetReward->gameObject()->SetActive(BoosterVideoOffered());
}

// Turned on before a reward is saved and off in the save's callback, so the player cannot close
// the popup in between.
void PopupVideoReward::SetProtected(bool on) {
  if (btnClose.IsPresent()) btnClose->interactable = !on;
  isPopupGameWin = on;
}

void PopupVideoReward::OnClick() {
  // Tests the offer again at the tap, since the button's visibility dates from the last
  // OnVideoProgress.
  if (!BoosterVideoOffered() || Progress() >= 1) return;
  if (btnGetReward.IsPresent()) {
    if (!btnGetReward->interactable) return;
    // Stays off until OnVideoClosed. A second request while one is pending would make AdsManager
    // answer the first with false.
    btnGetReward->interactable = false;
  }
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupVideoReward", "Btn_VideoAds", Mode(), Level());
  // The popup may be destroyed before the video ends, so the callback holds a Ref and checks it
  // instead of using `this`.
  engine::Ref<PopupVideoReward> self(this);
  AdService::Get().ShowRewardBasedVideo([self](bool rewarded) {
    if (self.IsPresent()) self->OnVideoClosed(rewarded);
  });
}

void PopupVideoReward::OnVideoClosed(bool rewarded) {
  if (btnGetReward.IsPresent()) btnGetReward->interactable = true;
  GameManager* gm = GameManager::instance();
  // The list is read afresh, as the offer was checked before the video ran. A rewarded video with
  // no booster to draw from ends in the toast below, like an interrupted one.
  const std::vector<ItemID> boosters = gm ? gm->GetListItemUnlocked() : std::vector<ItemID>{};
  if (rewarded && gm && !boosters.empty()) {
    const ItemID booster = boosters[size_t(engine::Random::Range(0, int(boosters.size())))];
    BaseScene* scene = Scene();
    // The scene's own tfClampAll is kept here, replaced by the button's transform for the duration
    // of the save, and put back in the callback.
    engine::Ref<engine::Transform> clampAll = scene ? scene->tfClampAll : engine::Ref<engine::Transform>();
    if (scene && btnGetReward.IsPresent()) scene->tfClampAll = btnGetReward->transform();
    // Comes before SaveItems so that a callback that runs at once can still unlock the popup; in
    // the opposite order the lock would stay on.
    SetProtected(true);
    engine::Ref<PopupVideoReward> self(this);
    engine::Ref<BaseScene> sceneRef(scene);
    // Has to be set before OnVideoProgress below, which reads it to hide the booster button.
    engine::PlayerPrefs::SetInt(kBoosterWatchedKey, 1);
    gm->SaveItems(
        booster, 3, "VideoReward", SceneName() + "PopupVideoReward",
        [self, sceneRef, clampAll](bool) {
          if (sceneRef.IsPresent()) sceneRef->tfClampAll = clampAll;
          if (self.IsPresent()) self->SetProtected(false);
        },
        true);
    OnVideoProgress();
  } else if (gm) {
    const float y = tfToast.IsPresent() ? tfToast->anchoredPosition.y : 0;
    gm->OnShowToast("Message/Video_Reward_Not_Ready", {0, y, 0});
  }
  FirebaseAnalyticsManager::instance().videoAds("videoReward", SceneName(), rewarded ? "finish" : "interrupt", "",
                                                Level());
}

void PopupVideoReward::OnCollectVideoProgress() {
  // The collected flag refuses a second payout even though the collect button stays visible while
  // the count is at ten or more.
  if (Progress() < 1 || engine::PlayerPrefs::GetInt(kCollectedKey, 0) != 0) return;
  for (auto* b : {btnCollect.get(), btnInforReward.get(), btnGetReward.get()})
    if (b) b->interactable = false;
  SetProtected(true);
  OnVideoProgress();
  engine::PlayerPrefs::SetInt(kCollectedKey, 1);
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  engine::Ref<PopupVideoReward> self(this);
  gm->SaveItems(
      ItemID::coin, coinReward.Value(), "VideoReward", SceneName() + "PopupVideoReward",
      [self](bool) {
        // The popup unlocks and closes whatever result the save reports; the result itself is not
        // looked at.
        if (!self.IsPresent()) return;
        self->SetProtected(false);
        self->Close();
      },
      true);
}

void PopupVideoReward::OnShowInforReward() {
  BaseScene* scene = Scene();
  GameManager* gm = GameManager::instance();
  if (!scene || !gm) return;
  // Read here so that the lambda holds a plain number and does not depend on this popup.
  const int coins = coinReward.Value();
  const std::string note = gm->GetTextLocalization("Feature/FreeGifts");
  scene->OpenPopup<PopupVipDetail>([coins, note](PopupVipDetail* p) {
    ItemData reward;
    reward.Add(ItemID::coin, coins);
    p->OnShow(reward, note);
    p->onClose.Add(p, [] {
      FirebaseAnalyticsManager::instance().buttonPress("PopupVideoReward", "PopupInformation", "Btn_Close", "", "");
    });
  });
}

void PopupVideoReward::OnShowHelp() {
  AudioAssistant::Shot("UIButton");
  BaseScene* scene = Scene();
  if (!scene) return;
  auto row = std::make_shared<HelpData>();
  row->idItem = -1;
  row->TypeData = 1;
  // Passed as a key, where OnShowInforReward translates the same key before handing it over.
  row->title = "Feature/FreeGifts";
  row->description = "Feature/VideoReward/Decs15Video";
  scene->OpenPopup<PopupHelp>([row](PopupHelp* p) { p->OnShow({row}); });
}

// ---- the starter-pack cards ----

void PopupVideoReward::StarterPack::Hide() {
  if (objPack.IsPresent()) objPack->SetActive(false);
}

void PopupVideoReward::StarterPack::Show() {
  const int level = CurrentUser::main() ? CurrentUser::main()->level() : 1;
  // The id indexes DataLoader::StarterPacks further down, so anything outside 0 to 2 hides the
  // card before that lookup.
  if (level < DataLoader::LevelUnlock("StarterPack") || packId < 0 || packId > 2) {
    Hide();
    return;
  }
  const std::string id = std::to_string(packId);
  // Created on the first Show because the storage key needs packId, which is a scene field.
  if (!_timeLeft) _timeLeft = std::make_unique<LongProfileData>("sake.pack.timeleft" + id, 0);
  const std::int64_t now = NowSeconds();
  // The card's one and only sale period starts the first time it shows.
  if (_timeLeft->Data() <= 0) _timeLeft->setValue(now + 259200);
  if (_timeLeft->Data() < now || StarterPackManager::CardBought(packId)) {
    Hide();
    return;
  }
  if (objPack.IsPresent()) objPack->SetActive(true);
  // Show can run more than once on the same card; without wired_ each run would add another
  // listener and one tap would buy repeatedly.
  if (btnBuy.IsPresent() && !wired_) {
    wired_ = true;
    btnBuy->onClick.AddListener([this] { OnBuy(); });
  }
  GameManager* gm = GameManager::instance();
  // An id below 0 means not registered, which keeps the card to one listener. The lambda holds a
  // bare `this`, so Off must run before the card is destroyed; OnDestroy sees to that.
  if (gm && secondListener_ < 0) secondListener_ = gm->AddEventNextSecond([this](DateTime now) { ShowLeftTime(now); });
  // Kept as a member because OnBuy and OnPurchased read the product and contents from it later.
  _starterPackData = DataLoader::StarterPacks[size_t(packId)];
  if (!gm) return;
  if (txtTitle.IsPresent()) txtTitle->text = gm->GetTextLocalization(_starterPackData.title);
  if (txtTimeLeft.IsPresent()) txtTimeLeft->text = gm->GetTextLocalization("Feature/StarterPack/EndOn", " ");
  if (txtSaleRate.IsPresent())
    txtSaleRate->text = _starterPackData.sale_percent + "\n<size=-8>" + gm->GetTextLocalization("Sale");
  if (txtNotSale.IsPresent()) txtNotSale->text = OfferStore::Price(_starterPackData.sku_notsale);
  if (txtPrice.IsPresent()) txtPrice->text = OfferStore::Price(_starterPackData.sku_purchase);
  if (txtCoinValue.IsPresent()) txtCoinValue->text = std::to_string(Amount(_starterPackData, ItemID::coin));
  if (txtUnlimitedLiveValue.IsPresent())
    txtUnlimitedLiveValue->text =
        ItemCard::ValueText(ItemID::UnlimitedLive, Amount(_starterPackData, ItemID::UnlimitedLive));
  if (txtBoosterValue.IsPresent()) txtBoosterValue->text = "x" + std::to_string(Amount(_starterPackData, ItemID(5)));
  if (txtStartBoosterValue.IsPresent())
    txtStartBoosterValue->text = "x" + std::to_string(Amount(_starterPackData, ItemID(2)));
  // Fills the countdown now instead of leaving it blank until the next second's event.
  ShowLeftTime(TrueTime::IsKnown() ? TrueTime::Now() : DateTime::Now());
}

// Can be called repeatedly: the popup's OnDisable, the card's OnDestroy and a finished purchase
// all come here, and once the id is -1 nothing more happens.
void PopupVideoReward::StarterPack::Off() {
  if (secondListener_ < 0) return;
  if (GameManager* gm = GameManager::instance()) gm->RemoveEventNextSecond(secondListener_);
  secondListener_ = -1;
}

void PopupVideoReward::StarterPack::ShowLeftTime(DateTime now) {
  // Both sides are whole seconds. The difference is turned back into ticks for the formatter, so
  // 90 seconds left become a span of 90 × TicksPerSecond.
  const std::int64_t remaining = timeLeft() - now.ticks / TimeSpan::TicksPerSecond;
  if (remaining > 0) {
    if (txtTime.IsPresent())
      txtTime->text =
          CurrentUser::LifeSystemTask::FormatSpan(TimeSpan::FromTicks(remaining * TimeSpan::TicksPerSecond));
    return;
  }
  if (txtTime.IsPresent()) txtTime->text = "00:00:00";
  Off();
  Show();
}

void PopupVideoReward::StarterPack::OnBuy() {
  if (btnBuy.IsPresent()) {
    if (!btnBuy->interactable) return;
    // Blocks a second purchase until OnPurchased turns the button on again, on success and failure
    // alike.
    btnBuy->interactable = false;
  }
  if (BaseScene* scene = Scene()) scene->OnShowWaiting();
  engine::Ref<StarterPack> self(this);
  // The pack id, scene and grant kind travel with the purchase, so the store knows what the
  // payment is for without asking the card.
  const PurchaseCredit credit = StarterPackManager::CreditOf(packId, SceneName(), OfferStore::kGrantStarterCard);
  OfferStore::Purchase(_starterPackData.sku_purchase, credit, [self](bool ok) {
    if (self.IsPresent()) self->OnPurchased(ok);
  });
}

void PopupVideoReward::StarterPack::OnPurchased(bool ok) {
  BaseScene* scene = Scene();
  // Done before the result is tested, so a failed purchase can be tried again.
  if (btnBuy.IsPresent()) btnBuy->interactable = true;
  if (!ok) {
    OpenPurchaseFailed();
    if (scene) scene->OnCloseWaiting();
    return;
  }
  FirebaseAnalyticsManager::instance().LogEvent("StarterPack_OnPurchaseSuccessed");
  const ItemData contents = _starterPackData;
  OfferStore::ShowPurchaseSummary(contents, "PopupVideoReward_StarterPack");
  // Hides the card and stops its countdown at once; a later Show keeps it hidden through
  // CardBought.
  Hide();
  Off();
  if (scene) scene->OnCloseWaiting();
}
