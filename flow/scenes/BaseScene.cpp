/*
 * Runs the popup stack and the top bar that scenes share. A popup request adds a record, and a
 * coroutine then fills in its dark panel and the popup; closing marks the record, fades the panel
 * out and only then removes it. Because records_ can change during a wait, the coroutines hold a
 * record's id and look it up again. Start hooks the refresh and login events and OnDestroy unhooks
 * them, while counters decide when the game scene's lives and coins parts slide in or out.
 */
#include "flow/scenes/BaseScene.h"

#include <algorithm>
#include <exception>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/PopupQuitMenu.h"
#include "flow/popups/boosters/PopupSelectBoosters.h"
#include "kit/GameConfig.h"
#include "kit/profile/CurrentUser.h"
#include "kit/ui/ItemCounter.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/PlayfabManager.h"

using engine::Log;

void BaseScene::Awake() {
  if (GameManager* gm = GameManager::instance()) gm->LoadInfoSceneCurrent(this, NameSceneStay);
}

void BaseScene::Start() {
  GameManager* gm = GameManager::instance();
  if (gm)
    FirebaseAnalyticsManager::instance().menuShowUp(GameManager::SceneName(gm->PrevScene),
                                                    GameManager::SceneName(gm->CurrentScene));
  if (btnShowLife.IsPresent()) btnShowLife->onClick.AddListener([this] { OnShowLife(); });
  if (btnShowStore.IsPresent()) btnShowStore->onClick.AddListener([this] { OnShowShop(false); });
  // The listeners capture this, so their ids are kept for OnDestroy to remove them before the
  // scene is gone.
  refreshListener_ = ItemCounter::refresh.Add(this, [this] { OnRefresh(); });
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing())
    loginListener_ = fb->OnLoginFB.Add([this](bool) { OnLoginFBSuccess(); });
  OnRefresh();
  OnSetupIphoneX();
  StartCoroutine(TopBarRoutine(), "TopBar");
}

void BaseScene::OnDestroy() {
  if (refreshListener_ >= 0) ItemCounter::refresh.Remove(refreshListener_);
  refreshListener_ = -1;
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing(); fb && loginListener_ >= 0)
    fb->OnLoginFB.Remove(loginListener_);
  loginListener_ = -1;
}

void BaseScene::OnLoginFBSuccess() {
  if (GameManager* gm = GameManager::instance()) gm->ETypeLogin = TypeLogin::Facebook;
  if (PlayfabManager* pm = PlayfabManager::Instance()) {
    pm->OnLoadMyData({});
    pm->OnLoadFriendsList();
    pm->UpdateMyData();
  }
  // The tournament client's check belongs to the tournaments, not built yet.
}

// Popups go under the canvas's first child, or under the canvas itself when it has none; without a
// canvas the scene's own transform is used the same way.
engine::Transform* BaseScene::PopupParent() const {
  engine::Transform* c = canvas.IsPresent() ? canvas->transform() : transform();
  return c->childCount() > 0 ? c->GetChild(0) : c;
}

std::vector<std::string> BaseScene::currentName() const {
  std::vector<std::string> out;
  for (const auto& r : records_) out.push_back(r.name);
  return out;
}

std::vector<Popup*> BaseScene::currentPopups() const {
  std::vector<Popup*> out;
  for (const auto& r : records_)
    if (!r.closing && r.popup.IsPresent()) out.push_back(r.popup.get());
  return out;
}

// The pointer goes into the records_ vector, so adding or removing a record can make it invalid:
// use it at once and never keep it across a co_await.
BaseScene::PopupRecord* BaseScene::Find(int id) {
  for (auto& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

void BaseScene::RemoveRecord(int id) {
  auto it = std::find_if(records_.begin(), records_.end(), [id](const PopupRecord& r) { return r.id == id; });
  if (it == records_.end()) return;
  Log::Info("Lay ra: {}", it->name);
  records_.erase(it);
}

// Returns true when the request is accepted, not when the popup exists: a template that fails
// later only drops the record. A closing record still blocks its name until its fade-out ends.
bool BaseScene::OpenPopupAny(const std::string& popupName, std::function<void(Popup*)> onOpened,
                             bool darkenBackground) {
  for (const auto& r : records_)
    if (r.name == popupName) {
      Log::Info("Da co popup nay roi: {}", popupName);
      return false;
    }
  Log::Info("Cho vao: {}", popupName);
  PopupRecord record;
  record.id = nextRecordId_++;
  record.name = popupName;
  records_.push_back(record);
  StartCoroutine(OpenRoutine(popupName, std::move(onOpened), darkenBackground));
  return true;
}

engine::Routine BaseScene::OpenRoutine(std::string name, std::function<void(Popup*)> onOpened, bool darken) {
  // The last record is this request's own only until another is pushed, so its id is read before
  // the first wait.
  const int id = records_.back().id;
  // The template arrives on a later frame.
  co_await engine::NextFrame();
  engine::GameObject* templ = nullptr;
  try {
    templ = engine::TemplateLibrary::Load(name);
  } catch (const std::exception& e) {
    Log::Error("the popup {} does not load: {}", name, e.what());
  }
  if (!templ) {
    RemoveRecord(id);
    co_return;
  }
  // The panel is made even when darken is false, only inactive, so closing follows the same path.
  // Anchors from 0 to 1 with a zero sizeDelta stretch it over its parent.
  engine::GameObject* panel = engine::GameObject::Create("Panel", PopupParent());
  auto* rect = panel->AddComponent<engine::UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* image = panel->AddComponent<engine::Image>();
  image->color = {0, 0, 0, 0};
  panel->SetActive(darken);
  if (PopupRecord* r = Find(id)) r->panel = panel;
  StartCoroutine(Fade(image, kPanelAlpha, {}));
  engine::GameObject* go = nullptr;
  try {
    go = engine::TemplateLibrary::Instantiate(templ, PopupParent());
  } catch (const std::exception& e) {
    Log::Error("the popup {} does not build: {}", name, e.what());
  }
  Popup* popup = go ? go->GetComponent<Popup>() : nullptr;
  if (!popup) {
    if (go) {
      Log::Error("the popup {} has no popup component", name);
      engine::GameObject::Destroy(go);
    }
    engine::GameObject::Destroy(panel);
    RemoveRecord(id);
    co_return;
  }
  // As last sibling the popup lies above its panel and the popups opened earlier.
  go->transform()->SetAsLastSibling();
  popup->parentScene = this;
  if (PopupRecord* r = Find(id)) r->popup = popup;
  if (onOpened) {
    try {
      onOpened(popup);
    } catch (const std::exception& e) {
      Log::Error("opening {}: {}", name, e.what());
    }
  }
}

// Moves the alpha in a straight line from its present value towards target, one step a frame. With
// a fixedDeltaTime of 0.05, t grows by 0.05 / 0.2 = 0.25 a frame. done runs even when the image is
// missing or vanishes midway, since ClosePopup relies on it to remove the record.
engine::Routine BaseScene::Fade(engine::Ref<engine::Image> image, float target, std::function<void()> done) {
  if (image.IsPresent()) {
    const float a0 = image->color.a;
    float t = 0;
    while (t < 1) {
      if (!image.IsPresent()) break;
      image->color.a = a0 + (target - a0) * t;
      co_await engine::NextFrame();
      t += engine::Time::fixedDeltaTime / kFadeSeconds;
    }
  }
  if (done) done();
}

// Setting closing first makes a repeated call for the same popup do nothing. The id and panel are
// copied out because the iterator may no longer be valid when the fade ends.
void BaseScene::ClosePopup(Popup* popup) {
  auto it = std::find_if(records_.begin(), records_.end(),
                         [popup](const PopupRecord& r) { return !r.closing && r.popup.get() == popup; });
  if (it == records_.end()) return;
  it->closing = true;
  const int id = it->id;
  engine::Ref<engine::GameObject> panel = it->panel;
  engine::Ref<engine::Image> image = panel.IsPresent() ? panel->GetComponent<engine::Image>() : nullptr;
  StartCoroutine(Fade(image, 0, [this, id, panel] {
    RemoveRecord(id);
    if (panel.IsPresent()) engine::GameObject::Destroy(panel.get());
  }));
}

void BaseScene::CloseCurrentPopup() {
  // Walks from the newest record down, passing over those closing or not yet made. A popup marked
  // isPopupGameWin ends the search, so nothing beneath it closes either.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    if (it->closing || !it->popup.IsPresent()) continue;
    Popup* top = it->popup.get();
    if (top->isPopupGameWin) return;
    Log::Info("CloseCurrentPopup");
    top->StartCoroutine(top->IEClose(), "IEClose");
    return;
  }
}

void BaseScene::HandleBackKey() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  // When records exist but each is still opening or already fading out, neither branch applies and
  // the key does nothing.
  if (!currentPopups().empty()) CloseCurrentPopup();
  else if (popups().empty()) OpenPopup<PopupQuitMenu>();
}

// isInit stays false until a derived scene sets it, so earlier calls are ignored. Without a user
// the out-of-life popup opens.
void BaseScene::OnStartLevel() {
  if (!isInit) return;
  CurrentUser* user = CurrentUser::main();
  if (user && user->lifeSystem->HasLife()) OpenPopup<PopupSelectBoosters>();
  else OpenPopup<IOutOfLifePopup>();
}

void BaseScene::OnShowShop(bool isShowCoin) {
  if (!isInit) return;
  GameConfig::ShopOpen = isShowCoin ? EShopOpen::Coin : EShopOpen::Default;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Store", "", "");
  OpenPopup<IShopPopup>();
}

void BaseScene::OnShowLife() {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Life", "", "");
  OpenPopup<ILifeMenuPopup>();
}

namespace {
void PlayBar(engine::Animator* animator, const char* state) {
  if (!animator) return;
  animator->SetEnabled(true);
  animator->Play(state);
}
bool InGame() {
  GameManager* gm = GameManager::instance();
  return gm && gm->CurrentScene == GameManager::ENameSceneStay::GameScene;
}
}  // namespace

// Two popups asking in turn take the count from 0 to 2, and only the first plays LifeIn; on the
// way back only the step from 1 to 0 plays LifeOut. Outside the game scene nothing is counted.
void BaseScene::OnShowUILife() {
  if (InGame() && lifeShown_++ == 0) PlayBar(animLife.get(), "LifeIn");
}
void BaseScene::OnHideUILife() {
  // The check for more than 0 keeps an unmatched hide from taking the count below zero, after
  // which the next show would not start at 0 and would skip its animation.
  if (InGame() && lifeShown_ > 0 && --lifeShown_ == 0) PlayBar(animLife.get(), "LifeOut");
}
void BaseScene::OnShowUICoin() {
  if (InGame() && coinShown_++ == 0) PlayBar(animCoin.get(), "CoinIn");
}
void BaseScene::OnHideUICoin() {
  if (InGame() && coinShown_ > 0 && --coinShown_ == 0) PlayBar(animCoin.get(), "CoinOut");
}

void BaseScene::ParkTopBar() {
  if (lifeShown_ == 0)
    if (engine::Animator* a = animLife.get()) {
      a->SetEnabled(true);
      a->Play("LifeOut", 1);
    }
  if (coinShown_ == 0)
    if (engine::Animator* a = animCoin.get()) {
      a->SetEnabled(true);
      a->Play("CoinOut", 1);
    }
}

void BaseScene::OnShowHand(engine::Transform* parent, engine::Vector3 position) {
  if (!tfHand.IsPresent()) return;
  tfHand->SetParent(parent, false);
  tfHand->localScale = {0.5f, 0.5f, 0.5f};
  tfHand->gameObject()->SetActive(true);
  if (auto* r = tfHand->GetComponent<engine::UIRect>()) r->anchoredPosition = {position.x, position.y};
}

void BaseScene::OnDisableHand() {
  if (!tfHand.IsPresent()) return;
  tfHand->SetParent(canvas.IsPresent() ? canvas->transform() : transform(), false);
  tfHand->gameObject()->SetActive(false);
}

void BaseScene::OnShowWaiting() {
  if (objWaiting.IsPresent()) objWaiting->SetActive(true);
}
void BaseScene::OnCloseWaiting() {
  if (objWaiting.IsPresent()) objWaiting->SetActive(false);
}

bool BaseScene::NotificationGameReady() { return notificationGame.IsPresent() && notificationGame->isReady; }

void BaseScene::ShowNotification(const NotificationData& item) {
  if (notificationGame.IsPresent()) notificationGame->Show(item);
}

void BaseScene::OnRefresh() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  if (txtCoin.IsPresent()) txtCoin->text = std::to_string(gm->ShownCount(ItemID::coin));
  if (txtLifeValue.IsPresent()) txtLifeValue->text = std::to_string(gm->ShownCount(ItemID::life));
}

void BaseScene::RefreshLifeBar() {
  CurrentUser* user = CurrentUser::main();
  GameManager* gm = GameManager::instance();
  if (!user || !gm) return;
  auto& lives = *user->lifeSystem;
  const bool unlimited = lives.GetUnlimitedHours() > 0;
  if (txtLifeValue.IsPresent()) {
    txtLifeValue->gameObject()->SetActive(!unlimited);
    txtLifeValue->text = std::to_string(gm->ShownCount(ItemID::life));
  }
  if (imgUnlimitedLives.IsPresent()) imgUnlimitedLives->gameObject()->SetActive(unlimited);
  // "Full" shows only for a full, limited stock; unlimited lives show the timer even when full.
  if (txtLifeTime.IsPresent())
    txtLifeTime->text = !unlimited && lives.IsFull() ? gm->GetText("Full") : lives.GetTimer();
}

engine::Routine BaseScene::TopBarRoutine() {
  while (true) {
    RefreshLifeBar();
    co_await engine::Seconds(1);
  }
}

// Only tall screens are changed: 2400 by 1080 gives 2.22 and moves the bar parts, 1920 by 1080
// gives 1.78 and does not. The width check avoids dividing by zero, and the casts keep the
// fraction.
void BaseScene::OnSetupIphoneX() {
  if (engine::Screen::width <= 0 || float(engine::Screen::height) / float(engine::Screen::width) < 2.1f) return;
  for (auto* r : {rectLife.get(), rectCoin.get()})
    if (r) r->anchoredPosition.y = -120;
}
