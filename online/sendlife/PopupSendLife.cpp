/*
 * Runs a list with the invitation at row 0 and friend i at row i + 1. Ticks and waiting marks live
 * in the `FriendData` entries held by the backend user data, so the popup, its rows and the send
 * walk all read and write the same state. `OnShow` rebuilds the rows on opening, after a login and
 * when the friends list has loaded. `OnSend` starts `IEOnSend`, which handles one ticked friend at
 * a time and reports the outcome at the end.
 */
#include "online/sendlife/PopupSendLife.h"

#include "engine/Log.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/LoginFBButtonFlow.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/PlayfabManager.h"

namespace {
// Returns the live list, or null while there is no manager or user data, which callers treat as
// having no friends. It is fetched anew at each use because the list can be rebuilt.
std::vector<FriendData>* Friends() {
  PlayfabManager* pm = PlayfabManager::Instance();
  return pm && pm->_UserData ? &pm->_UserData->ListFriends : nullptr;
}
}  // namespace

void PopupSendLife::Awake() {
  Popup::Awake();
  // The template is only the model for the cells and must not show as a row itself.
  if (cellTemplate.IsPresent()) cellTemplate->gameObject()->SetActive(false);
}

void PopupSendLife::Start() {
  Popup::Start();
  GameManager* gm = GameManager::instance();
  if (gm && txtNote.IsPresent()) txtNote->text = gm->GetTextLocalization("Message/You_need_login_facebook");
  // Set before the `OnShow` at the end of this method, whose `ReloadData` gets its counts and
  // cells from the delegate.
  if (scroller.IsPresent()) scroller->Delegate = this;
  if (btnSelectAll.IsPresent())
    btnSelectAll->onClick.AddListener([this] {
      AudioAssistant::Shot("UIButton");
      if (!LoggedIn()) return NotLoggedIn();
      // `isSelectAll` holds the wanted state, and `OnResetStateUIItem` carries it over to the
      // entries, the visible rows and the header.
      isSelectAll = !isSelectAll;
      OnResetStateUIItem();
    });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([this] {
      // Stops a second press while the popup is closing.
      btnClose->interactable = false;
      Close();
    });
  if (btnSend.IsPresent()) btnSend->onClick.AddListener([this] { OnSend(); });
  if (btnLogin.IsPresent())
    btnLogin->onClick.AddListener([this] {
      LoginFBButtonFlow::Button b;
      b.analyticsPopup = "PopupSendLife";
      LoginFBButtonFlow::Run(parentScene.get(), b);
    });
  if (btnHelp.IsPresent()) btnHelp->onClick.AddListener([this] { OnHelp(); });
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance())
    loginListener_ = fb->OnLoginFB.Add(this, [this](bool isAuto) { OnLoginFBSuccess(isAuto); });
  if (gm) friendsListener_ = gm->OnListFriendLoaded.Add(this, [this] { OnShow(); });
  OnShow();
}

void PopupSendLife::OnDestroy() {
  // The listeners capture a plain `this`, so they have to be removed before the popup is gone.
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing(); fb && loginListener_ >= 0)
    fb->OnLoginFB.Remove(loginListener_);
  if (GameManager* gm = GameManager::instance(); gm && friendsListener_ >= 0)
    gm->OnListFriendLoaded.Remove(friendsListener_);
  loginListener_ = friendsListener_ = -1;
}

bool PopupSendLife::LoggedIn() const {
  GameManager* gm = GameManager::instance();
  return gm && gm->ETypeLogin == TypeLogin::Facebook;
}

void PopupSendLife::Toast(const std::string& key) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // Only the height comes from `tfToast`; without it the message appears at height 0.
  const float y = tfToast.IsPresent() ? tfToast->anchoredPosition.y : 0;
  gm->OnShowToast(key, {0, y, 0});
}

void PopupSendLife::NotLoggedIn() { Toast("Message/You_Are_Not_Logged_In_Facebook"); }

void PopupSendLife::OnShow() {
  const bool in = LoggedIn();
  if (btnLogin.IsPresent()) btnLogin->gameObject()->SetActive(!in);
  if (btnSend.IsPresent()) btnSend->gameObject()->SetActive(in);
  if (txtNote.IsPresent()) txtNote->gameObject()->SetActive(!in);
  if (!in) return;
  // Ticks are applied before the rows are collected, so the `allTicked` pass below sees their
  // final state.
  OnResetStateUIItem();
  _data.clear();
  // The null entry is the invitation row; `SendLifeUI::OnShow` switches its layout on it.
  _data.push_back(nullptr);
  bool allTicked = true;
  if (auto* friends = Friends())
    for (FriendData& f : *friends) {
      // These point into the friends vector itself, so they hold only while it is neither rebuilt
      // nor resized, and the rows must be collected again after such a change.
      _data.push_back(&f);
      if (!f.isTick) allTicked = false;
    }
  if (scroller.IsPresent()) scroller->ReloadData(0);
  // Selecting all skips friends who already received a life. With three friends, one of them such
  // and unticked, two ticks are set and the header tick goes off.
  if (!allTicked) isSelectAll = false;
  if (imgTick.IsPresent()) imgTick->SetActive(isSelectAll);
}

void PopupSendLife::OnResetStateUIItem() {
  if (isSelectAll) OnSelectAll();
  else OnDeSelectAll();
  // Only the cells on screen need a redraw; the others read their tick from the entry when they
  // scroll in.
  if (scroller.IsPresent())
    for (int index : scroller->ActiveDataIndices())
      if (engine::GameObject* cell = scroller->ActiveCell(index))
        if (auto* row = cell->GetComponent<Morvi::SendLifeUI>()) row->ResetState();
  if (imgTick.IsPresent()) imgTick->SetActive(isSelectAll);
}

void PopupSendLife::OnSelectAll() {
  if (!LoggedIn()) return NotLoggedIn();
  if (auto* friends = Friends())
    for (FriendData& f : *friends)
      if (!f.isReceivedLife()) f.isTick = true;
}

void PopupSendLife::OnDeSelectAll() {
  if (!LoggedIn()) return NotLoggedIn();
  if (auto* friends = Friends())
    for (FriendData& f : *friends) f.isTick = false;
}

void PopupSendLife::RefreshHeaderTick() {
  // An empty or missing list counts as all ticked.
  bool all = true;
  if (auto* friends = Friends())
    for (const FriendData& f : *friends)
      if (!f.isTick) all = false;
  if (imgTick.IsPresent()) imgTick->SetActive(all);
}

void PopupSendLife::OnSend() {
  AudioAssistant::Shot("UIButton");
  if (!LoggedIn()) return NotLoggedIn();
  // Only one walk may run at a time, since two would change the same ticks and waiting marks.
  if (sending_) return;
  GameManager* gm = GameManager::instance();
  const std::string scene = gm ? GameManager::SceneName(gm->CurrentScene) : "";
  FirebaseAnalyticsManager::instance().buttonPress(scene, "PopupSendLife", "Btn_SendLife", "", "");
  if (btnSend.IsPresent()) btnSend->interactable = false;
  StartCoroutine(IEOnSend(), "SendLives");
}

engine::Routine PopupSendLife::IEOnSend() {
  sending_ = true;
  bool selected = false;
  // Shared with the answer callbacks, which may outlive this routine if the popup is destroyed
  // while a send is pending.
  auto refusal = std::make_shared<std::string>();
  for (size_t i = 0;; ++i) {
    // The list is read by position at each step: a rebuild shows from the next one on.
    auto* friends = Friends();
    if (!friends || i >= friends->size()) break;
    FriendData& f = (*friends)[i];
    if (!f.isTick) continue;
    selected = true;
    // The cell is looked up again at each use, because the row may scroll away or its cell be
    // reused during the wait. Friend 0 sits in data row 1, hence the + 1.
    auto row = [this, i]() -> Morvi::SendLifeUI* {
      engine::GameObject* cell = scroller.IsPresent() ? scroller->ActiveCell(int(i) + 1) : nullptr;
      return cell ? cell->GetComponent<Morvi::SendLifeUI>() : nullptr;
    };
    // Kept in the entry as well as on the cell, so a row that scrolls out and back still shows
    // that it is waiting.
    f.isWaitToRemove = true;
    if (auto* r = row()) r->SetWaiting(true);
    auto done = std::make_shared<bool>(false);
    engine::Ref<PopupSendLife> self(this);
    // A copy, needed to recognise the friend later if the list has changed by then.
    const std::string id = f.PlayerId();
    f.OnSendLifeToThis([self, done, row, i, refusal, id](bool ok, const std::string& message) {
      *done = true;
      // This test must come before `row()`, which uses a plain `this`.
      if (!self.IsPresent()) return;
      // After a rebuild position i may hold someone else, so the id must match before the mark is
      // cleared.
      if (auto* friends = Friends(); friends && i < friends->size() && (*friends)[i].PlayerId() == id)
        (*friends)[i].isWaitToRemove = false;
      Morvi::SendLifeUI* r = row();
      if (r) r->SetWaiting(false);
      if (ok) {
        GameManager* gm = GameManager::instance();
        if (gm) {
          // The coin effect starts at the tick button, or at the zero point when the row is off
          // screen.
          engine::Vector3 origin{};
          if (r && r->btnTick.IsPresent()) origin = r->btnTick->transform()->position();
          gm->SaveItemsFx(ItemID::coin, 1, "SendLife",
                          GameManager::SceneName(gm->CurrentScene) + "PopupSendLife_Btn_SendLife", origin);
        }
      } else if (refusal->empty()) {
        *refusal = message;
      }
      if (r) {
        r->ResetState();
        r->HideTick();
      }
    });
    f.isTick = false;
    while (!*done) co_await engine::NextFrame();
  }
  sending_ = false;
  RefreshHeaderTick();
  if (btnSend.IsPresent()) btnSend->interactable = true;
  // When nobody was ticked the walk sent nothing, and that message takes the place of a refusal.
  if (!selected) Toast("Message/You_Have_Not_Selected_Any_Friend");
  else if (!refusal->empty()) Toast(*refusal);
}

void PopupSendLife::OnHelp() {
  if (!parentScene.IsPresent()) return;
  AudioAssistant::Shot("UIButton");
  parentScene->OpenPopup<PopupHelp>(
                                    [](PopupHelp* p) { p->OnShow(DataLoader::helpSendLives.HelpData); });
}

void PopupSendLife::OnLoginFBSuccess(bool) {
  // Has to precede `OnShow`, which asks `LoggedIn` and would otherwise still show the login
  // button.
  if (GameManager* gm = GameManager::instance()) gm->ETypeLogin = TypeLogin::Facebook;
  if (parentScene.IsPresent()) parentScene->OnCloseWaiting();
  OnShow();
}

int PopupSendLife::GetNumberOfCells(engine::ScrollView&) { return int(_data.size()); }

float PopupSendLife::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupSendLife::GetCellView(engine::ScrollView& view, int dataIndex) {
  if (!cellTemplate.IsPresent() || dataIndex < 0 || dataIndex >= int(_data.size())) return nullptr;
  // The view may hand back a used cell, so its name and content are both written anew.
  engine::GameObject* go = view.GetCellView(cellTemplate->gameObject());
  if (!go) return nullptr;
  go->name = "Cell " + std::to_string(dataIndex);
  // The callback lets a tick pressed in the row update the header tick.
  if (auto* row = go->GetComponent<Morvi::SendLifeUI>()) row->OnShow(_data[dataIndex], [this] { RefreshHeaderTick(); });
  return go;
}
