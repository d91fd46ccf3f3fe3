/*
 * Shows a reward as a scrolling list, can offer to double it for a rewarded video, then credits it
 * and closes. OnShow stores the bundle and builds the rows; OnX2 doubles the stored amounts in
 * place, so a later Credit pays what the list shows. Collect, the close button and the back key
 * all lead to Credit, and a set of flags keeps the bundle from being doubled or paid twice. While
 * open, the popup borrows the scene's flight targets, which are saved on opening and put back by
 * Reset.
 */
#include "economy/items/PopupVideoX2.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/menu/MenuScene.h"
#include "flow/services/AdService.h"
#include "flow/services/InboxService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
// These helpers give empty text when their singleton is absent, so a report can still be built.
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : std::string();
}
std::string GameMode() {
  GameManager* gm = GameManager::instance();
  return gm ? ToString(gm->typeGame) : std::string();
}
std::string PlayerLevel() {
  const CurrentUser* user = CurrentUser::main();
  return user ? std::to_string(user->level()) : std::string();
}
}  // namespace

void PopupVideoX2::Awake() {
  BasePopupReward::Awake();
  // Hidden so that the pattern handed to MakeRow does not show as an extra row of its own.
  if (cellViewTemplate.IsPresent()) cellViewTemplate->gameObject()->SetActive(false);
}

void PopupVideoX2::OnShow(const ItemData& itemData, bool isX2) {
  itemData_ = itemData;
  isX2_ = isX2;
  BuildList();
  // One of the two buttons shows at a time. With the offer open there is no collect button, so
  // closing is how the player takes the single amount; a watched video swaps the buttons.
  if (btnGetReward.IsPresent()) btnGetReward->gameObject()->SetActive(!isX2_);
  if (btnVideoX2.IsPresent()) btnVideoX2->gameObject()->SetActive(isX2_);
  // Other items fly to Collect while the popup is open; the scene's own target comes back after.
  if (BaseScene* scene = GameManager::instance() ? GameManager::instance()->baseScene() : nullptr) {
    // Saved only once: a second OnShow would otherwise store this popup's own button as the
    // scene's target, and Reset would then restore that.
    if (!boosterCached_) {
      tfBoosterCache = scene->tfClampAll;
      boosterCached_ = true;
    }
    if (btnGetReward.IsPresent()) scene->tfClampAll = btnGetReward->transform();
  }
}

void PopupVideoX2::OnSetEvetFirebase(const std::string& location, const std::string& action) {
  event_location = location;
  event_action = action;
}

void PopupVideoX2::OnSetFxOrigin(std::vector<engine::Vector3> origins) { origins_ = std::move(origins); }

// _data is a display copy of the bundle, so this has to run again after itemData_ changes, as OnX2
// does.
void PopupVideoX2::BuildList() {
  _data.clear();
  if (itemData_) _data = CellViewRewardDetail::Entries(*itemData_);
  if (!scroller.IsPresent()) return;
  // The delegate must be set before the reload, which gets its row count, heights and cells from
  // it.
  scroller->Delegate = this;
  scroller->ReloadData(0);
}

int PopupVideoX2::GetNumberOfCells(engine::ScrollView&) {
  return CellViewRewardDetail::RowCount(int(_data.size()), numberOfCellsPerRow);
}

float PopupVideoX2::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupVideoX2::GetCellView(engine::ScrollView& view, int dataIndex) {
  return CellViewRewardDetail::MakeRow(view, cellViewTemplate.get(), _data, dataIndex, numberOfCellsPerRow);
}

void PopupVideoX2::Start() {
  BasePopupReward::Start();
  if (BaseScene* scene = parentScene.get()) {
    tfLifeCache = scene->tfIconLife;
    tfCoinCache = scene->tfIconCoin;
    // OnShow may already have saved the target and replaced it with the button; reading it again
    // here would save the button.
    if (!boosterCached_) tfBoosterCache = scene->tfClampAll;
    boosterCached_ = true;
  }
  if (btnVideoX2.IsPresent()) btnVideoX2->onClick.AddListener([this] { OnX2(); });
  // OnShow has to come before Start: without a bundle the popup reports the error and closes at
  // once.
  if (!itemData_) ShowRecordMissing();
}

void PopupVideoX2::ShowRecordMissing() {
  engine::Log::Error("Save data failed: the reward popup was opened without a reward");
  if (GameManager* gm = GameManager::instance()) gm->OnShowToast("Message/Reward_Not_Found", {0, 0, 0});
  Close();
}

// Entry i flies from origin i, and a short list repeats its last one: with two origins, entry 2
// and later use the second. With none, the popup's own position serves.
engine::Vector3 PopupVideoX2::Origin(size_t i) const {
  if (i < origins_.size()) return origins_[i];
  if (!origins_.empty()) return origins_.back();
  return transform()->position();
}

void PopupVideoX2::SetButtonsInteractable(bool on) {
  for (engine::Button* b : {btnClose.get(), btnVideoX2.get(), btnGetReward.get()})
    if (b) b->interactable = on;
}

void PopupVideoX2::OnX2() {
  // One doubling per popup, and none once the payout has begun. While watching_ is set, collecting
  // and closing are ignored too, so the amounts cannot change halfway through a payout.
  if (watching_ || doubled_ || crediting_ || !itemData_) return;
  AudioAssistant::Shot("UIButton");
  watching_ = true;
  if (btnVideoX2.IsPresent()) btnVideoX2->interactable = false;
  // The video may end after the popup is gone, so the callback holds a Ref and tests it before
  // touching any member.
  engine::Ref<PopupVideoX2> self = this;
  AdService::Get().ShowRewardBasedVideo([self](bool watched) {
    PopupVideoX2* p = self.get();
    GameManager* gm = GameManager::instance();
    const std::string scene = SceneName();
    if (!p) return;
    p->watching_ = false;
    if (watched && !p->crediting_) {
      p->doubled_ = true;
      // A reference, not a copy: amounts of 3 and 5 become 6 and 10 for both the list and the
      // later payout.
      ItemData& d = *p->itemData_;
      for (auto& v : d.ValueItems) v *= 2;
      // Entries the caller credited already get their second share now.
      if (p->credited_ && gm) {
        engine::PlayerPrefs::CommitGroup group;
        // The amounts are doubled by now, so half is the share still owed: 3 became 6, and 6 / 2
        // credits the missing 3.
        for (size_t i = 0; i < d.size() && i < d.ValueItems.size(); ++i)
          gm->SaveItemsFx(ItemID(d.IDItems[i]), d.ValueItems[i] / 2, p->event_action, scene + p->event_location,
                          p->Origin(i));
      }
      p->BuildList();
      if (p->btnVideoX2.IsPresent()) p->btnVideoX2->gameObject()->SetActive(false);
      if (p->btnGetReward.IsPresent()) p->btnGetReward->gameObject()->SetActive(true);
    } else if (!watched && gm) {
      const float y = p->tfToast.IsPresent() ? p->tfToast->localPosition->y : 0;
      gm->OnShowToast("Message/Video_Reward_Not_Ready", {0, y, 0});
    }
    // After an interrupted video the offer can be tried again; after a doubling the button is
    // hidden and doubled_ blocks it.
    if (p->btnVideoX2.IsPresent()) p->btnVideoX2->interactable = true;
    FirebaseAnalyticsManager::instance().videoAds("PopupVideoX2", scene, watched ? "finish" : "interrupt", GameMode(),
                                                  PlayerLevel());
  });
}

void PopupVideoX2::OnCollect() {
  if (watching_ || crediting_) return;
  AudioAssistant::Shot("UIButton");
  Credit("Btn_Collect");
}

void PopupVideoX2::OnClickClose() {
  if (watching_ || crediting_) return;
  Credit("Btn_Close");
}

void PopupVideoX2::Credit(const std::string& button) {
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupVideoX2", button, GameMode(), PlayerLevel());
  isPopupGameWin = true;
  // Stays set from here on, so no second tap, video or back key can start another payout.
  crediting_ = true;
  if (!itemData_) {
    ShowRecordMissing();
    // This path never reaches Completed, so the scene's targets and isPopupGameWin have to be put
    // back here.
    Reset();
    return;
  }
  SetButtonsInteractable(false);
  GameManager* gm = GameManager::instance();
  // When the caller has paid already, OnX2 has credited any second share too, so only the closing
  // is left.
  if (credited_ || !gm) {
    Completed();
    return;
  }
  const ItemData bundle = *itemData_;
  const std::string location = SceneName() + event_location;
  const InboxLifeSource source =
      live_earn_where == LIVE_EARN_WHERE::CHEST ? InboxLifeSource::StarChest : InboxLifeSource::DailyGift;
  InboxProfile* inbox = ProfileManager::inboxProfile.get();
  bool lives = false;
  {
    // The whole bundle reaches the file together, before anything flies.
    engine::PlayerPrefs::CommitGroup group;
    // Ids and amounts are parallel lists; the shorter one ends the loop, so an id without an
    // amount is skipped.
    for (size_t i = 0; i < bundle.size() && i < bundle.ValueItems.size(); ++i) {
      const ItemID item = ItemID(bundle.IDItems[i]);
      const int amount = bundle.ValueItems[i];
      // Lives go to the inbox instead of the player's count, filed under StarChest for a chest and
      // DailyGift for anything else.
      if (item == ItemID::life) {
        if (inbox) inbox->AddLives(source, amount);
        else engine::Log::Error("the inbox's lives could not be kept: the profile store is not open");
        lives = true;
        continue;
      }
      gm->SaveItemsFx(item, amount, event_action, location, Origin(i), {}, true, ItemID::None);
    }
  }
  // The block above has ended the commit group, so this asks about the finished write.
  if (!engine::PlayerPrefs::Saved()) engine::Log::Error("the reward could not be saved yet; it is kept in memory");
  if (lives) {
    InboxService::Get().LivesAdded(source);
    // Each life entry flies one icon to the inbox button when the menu shows it.
    BaseScene* scene = gm->baseScene();
    // Outside the menu, or without an inbox button, the life icons keep the scene's current
    // target.
    if (auto* menu = dynamic_cast<MenuScene*>(scene); menu && menu->btnInbox.IsPresent())
      scene->tfIconLife = menu->btnInbox->transform();
    for (size_t i = 0; i < bundle.size(); ++i)
      if (ItemID(bundle.IDItems[i]) == ItemID::life) gm->ShowClampItemLives({});
  }
  // Everything is stored and the flights only animate: the popup closes now, and its caller
  // hears so without waiting for them.
  Completed();
}

// An unpaid bundle turns the first Close into a Credit, which returns here through Completed with
// completed_ set and then really closes. During a video or a payout the call is ignored.
void PopupVideoX2::Close() {
  if (completed_ || !itemData_) {
    BasePopupReward::Close();
    return;
  }
  // Closed any other way (the back key): the bundle is handed over all the same.
  if (!crediting_ && !watching_) Credit("Btn_Close");
}

void PopupVideoX2::Completed() {
  if (completed_) return;
  // Must be set before Close, which would otherwise take the bundle for unpaid and leave the popup
  // open.
  completed_ = true;
  Reset();
  Close();
}

// Relies on Start having saved the life and coin targets.
void PopupVideoX2::Reset() {
  if (BaseScene* scene = parentScene.get()) {
    scene->tfIconLife = tfLifeCache;
    scene->tfIconCoin = tfCoinCache;
    scene->tfClampAll = tfBoosterCache;
  }
  isPopupGameWin = false;
}
