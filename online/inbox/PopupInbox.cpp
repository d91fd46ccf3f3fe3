/*
 * Drives the inbox popup: it copies the manager's item list into _data, which feeds the scroll
 * view, and claims ticked items one at a time in a coroutine. Ticks live on the shared items, so
 * rows can be rebuilt without losing them. A change of the manager's list comes back through a
 * listener set in Start, which runs OnShow and then OnResetStateUIItem; that order matters, since
 * OnShow works out isSelectAll and the second call writes it to the items. Callbacks hold an
 * engine::Ref to the popup, as they may run after it is gone.
 */
#include "online/inbox/PopupInbox.h"

#include <algorithm>

#include "engine/Log.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/LoginFBButtonFlow.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/time/VipTimeSchedule.h"
#include "online/inbox/InboxManager.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/PlayfabManager.h"

using Morvi::Inbox::ItemInbox;
using Morvi::Inbox::ItemInboxUI;

namespace {
bool Facebook() {
  GameManager* gm = GameManager::instance();
  return gm && gm->ETypeLogin == GameManager::TypeLogin::Facebook;
}
bool Member() {
  CurrentUser* user = CurrentUser::main();
  return user && user->vipTimeSchedule && user->vipTimeSchedule->IsAvailable();
}
}  // namespace

void PopupInbox::Awake() {
  Popup::Awake();
  if (cellViewTemplate.IsPresent()) cellViewTemplate->gameObject()->SetActive(false);
}

void PopupInbox::Start() {
  Popup::Start();
  if (BaseScene* scene = parentScene.get()) {
    // The scene's target is kept before the claim button replaces it, so that Close can put it
    // back.
    tfFxCache = scene->tfClampAll;
    if (btnClaim.IsPresent()) scene->tfClampAll = btnClaim->transform();
  }
  ShowLoginGroups();
  if (objLoading.IsPresent()) objLoading->SetActive(false);
  OnShow();
  OnResetStateUIItem();
  if (btnSelectAll.IsPresent()) btnSelectAll->onClick.AddListener([this] { OnSelectAllClick(); });
  if (btnClaim.IsPresent()) btnClaim->onClick.AddListener([this] { OnClaim(); });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnClose(); });
  if (btnLogin.IsPresent()) btnLogin->onClick.AddListener([this] { OnLogin(); });
  if (btnHelp.IsPresent()) btnHelp->onClick.AddListener([this] { OnHelp(); });
  engine::Ref<PopupInbox> self = this;
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance())
    loginListener_ = fb->OnLoginFB.Add([self](bool) {
      if (PopupInbox* p = self.get()) p->OnLoginFacebookSuccess();
    });
  listListener_ = InboxManager::Instance().OnListItemChanged.Add([self] {
    if (PopupInbox* p = self.get()) p->OnResetListItem();
  });
}

// A standard exception from a removal is logged and goes no further, so the ids are still reset
// and Popup::OnDestroy still runs. An id of -1 means that no listener was added.
void PopupInbox::OnDestroy() {
  try {
    if (loginListener_ >= 0)
      if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing()) fb->OnLoginFB.Remove(loginListener_);
    if (listListener_ >= 0) InboxManager::Instance().OnListItemChanged.Remove(listListener_);
  } catch (const std::exception& e) {
    engine::Log::Warn("the inbox popup's listeners: {}", e.what());
  }
  loginListener_ = listListener_ = -1;
  Popup::OnDestroy();
}

void PopupInbox::ShowLoginGroups() {
  const bool facebook = Facebook();
  if (objs.size() > 0 && objs[0].IsPresent()) objs[0]->SetActive(!facebook);
  if (objs.size() > 1 && objs[1].IsPresent()) objs[1]->SetActive(facebook);
}

void PopupInbox::OnShow() {
  InboxManager& inbox = InboxManager::Instance();
  // The manager's total decides first, then one listed item is enough to hide the note: with a
  // total of 0 and one item in the list it ends up off.
  if (objEmpty.IsPresent()) objEmpty->SetActive(inbox.TotalMessageInbox() <= 0);
  _data.clear();
  for (const auto& item : inbox.ListItemInbox) {
    _data.push_back(item);
    if (objEmpty.IsPresent()) objEmpty->SetActive(false);
  }
  if (scroller.IsPresent()) {
    scroller->Delegate = this;
    scroller->ReloadData(0);
  }
  // An empty list gives true, because all_of over nothing is true; a null item gives false.
  isSelectAll = std::all_of(_data.begin(), _data.end(), [](const auto& i) { return i && i->isTick; });
  if (imgTick.IsPresent()) imgTick->gameObject()->SetActive(isSelectAll);
}

void PopupInbox::OnSelectAll() {
  for (const auto& item : InboxManager::Instance().ListItemInbox)
    if (item) item->isTick = true;
}

void PopupInbox::OnDeSelectAll() {
  for (const auto& item : InboxManager::Instance().ListItemInbox)
    if (item) item->isTick = false;
}

// Items are written before the built rows are refreshed, so the rows see the new ticks. Rows out
// of view need no call, since GetCellView hands them their item when they are built.
void PopupInbox::OnResetStateUIItem() {
  if (isSelectAll) OnSelectAll();
  else OnDeSelectAll();
  if (scroller.IsPresent())
    for (int index : scroller->ActiveDataIndices())
      if (ItemInboxUI* row = RowAt(index)) row->RefreshTick();
  if (imgTick.IsPresent()) imgTick->gameObject()->SetActive(isSelectAll);
}

void PopupInbox::OnSelectAllClick() {
  AudioAssistant::Shot("UIButton");
  if (InboxManager::Instance().ListItemInbox.empty()) return;
  isSelectAll = !isSelectAll;
  OnResetStateUIItem();
}

void PopupInbox::OnRowTickChanged() {
  const bool all = std::all_of(_data.begin(), _data.end(), [](const auto& i) { return i && i->isTick; });
  if (imgTick.IsPresent()) imgTick->gameObject()->SetActive(all);
}

// Players with neither the Facebook login nor a membership get no rebuild here; for them IEOnClaim
// updates the list itself after a claim.
void PopupInbox::OnResetListItem() {
  if (!Facebook() && !Member()) return;
  OnShow();
  OnResetStateUIItem();
}

void PopupInbox::Toast(const std::string& key) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  const engine::Vector3 at = tfToast.IsPresent() ? tfToast->localPosition : engine::Vector3{};
  gm->OnShowToast(key, at);
}

void PopupInbox::OnClaim() {
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupInbox", "Btn_Claim", "", "");
  // A press during a running claim is still reported, but a second routine would walk the same
  // list.
  if (claiming_) return;
  if (InboxManager::Instance().ListItemInbox.empty()) {
    Toast(kNothingSelected);
    return;
  }
  StartCoroutine(IEOnClaim(), "IEOnClaim");
}

// Walks the list by position and reads its size again on each pass, because the list can change
// during the waits. With A, B and C ticked, claiming A moves B to position 0, so the position
// stays; if B is then refused, the position becomes 1 and C is next.
engine::Routine PopupInbox::IEOnClaim() {
  claiming_ = true;
  if (btnClaim.IsPresent()) btnClaim->interactable = false;
  InboxManager& inbox = InboxManager::Instance();
  size_t position = 0;
  bool selected = false;
  while (position < inbox.ListItemInbox.size()) {
    // A copy of the pointer keeps the item alive after it is erased from both lists below.
    std::shared_ptr<ItemInbox> item = inbox.ListItemInbox[position];
    if (!item || !item->isTick || item->isWaitToRemove) {
      ++position;
      continue;
    }
    // Set before the answer is known, so a refused claim shows its own message and not
    // kNothingSelected as well.
    selected = true;
    // Rows are indexed by _data, whose positions need not match the manager's list. An item
    // without a built row is claimed without a marker.
    const auto shown = std::find(_data.begin(), _data.end(), item);
    ItemInboxUI* row = shown == _data.end() ? nullptr : RowAt(int(shown - _data.begin()));
    engine::Ref<ItemInboxUI> rowRef = row;
    item->isWaitToRemove = true;
    if (row) row->ShowWaitToRemove(true);
    // The callback writes to shared storage, so a late answer still has valid memory if this
    // routine is gone. If Claim answers before it returns, the wait below ends without a frame
    // passing.
    auto answered = std::make_shared<bool>(false);
    auto ok = std::make_shared<bool>(false);
    auto message = std::make_shared<std::string>();
    item->Claim([answered, ok, message](bool success, const std::string& why) {
      *answered = true;
      *ok = success;
      *message = why;
    });
    while (!*answered) co_await engine::NextFrame();
    item->isWaitToRemove = false;
    if (ItemInboxUI* r = rowRef.get()) r->ShowWaitToRemove(false);
    if (*ok) {
      // The item leaves the list before the event fires, because the popup's own listener copies
      // that list into _data.
      std::erase(inbox.ListItemInbox, item);
      inbox.OnListItemChanged.Invoke();
      // Needed when OnResetListItem returned early; after a rebuild the item is already out of
      // _data and nothing is erased.
      std::erase(_data, item);
      if (scroller.IsPresent()) scroller->ReloadData(0);
      if (objEmpty.IsPresent()) objEmpty->SetActive(_data.empty());
      // The item after it now stands at this position.
    } else {
      engine::Log::Info("the inbox item {} was not claimed: {}", item->ID, *message);
      Toast(*message);
      ++position;
    }
    engine::Log::Info("++++++++++++++");
  }
  if (!selected) Toast(kNothingSelected);
  if (btnClaim.IsPresent()) btnClaim->interactable = true;
  claiming_ = false;
}

void PopupInbox::OnClose() {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupInbox", "Btn_Close", "", "");
  if (btnClose.IsPresent()) btnClose->interactable = false;
  Close();
}

// The target is restored only while it still is the claim button, so one set by other code in the
// meantime is left alone.
void PopupInbox::Close() {
  // However it closes (the back key too), rewards fly to the scene's own target again.
  if (BaseScene* scene = parentScene.get();
      scene && !closing() && btnClaim.IsPresent() && scene->tfClampAll.get() == btnClaim->transform())
    scene->tfClampAll = tfFxCache;
  Popup::Close();
}

void PopupInbox::OnLogin() {
  LoginFBButtonFlow::Button button;
  button.analyticsPopup = "PopupInbox";
  LoginFBButtonFlow::Run(parentScene.get(), button);
}

void PopupInbox::OnLoginFacebookSuccess() {
  // Set first, because ShowLoginGroups reads the login type.
  if (GameManager* gm = GameManager::instance()) gm->ETypeLogin = GameManager::TypeLogin::Facebook;
  ShowLoginGroups();
  if (objLoading.IsPresent()) objLoading->SetActive(true);
  if (BaseScene* scene = parentScene.get()) scene->OnCloseWaiting();
  PlayfabManager* playfab = PlayfabManager::Instance();
  if (!playfab) return;
  engine::Ref<PopupInbox> self = this;
  // The indicator goes off whatever the answer; after a failed load the rows stay as they were.
  playfab->OnLoadMyData([self](bool ok) {
    PopupInbox* p = self.get();
    if (!p) return;
    if (p->objLoading.IsPresent()) p->objLoading->SetActive(false);
    if (ok) {
      p->OnShow();
      p->OnResetStateUIItem();
    }
  });
}

void PopupInbox::OnHelp() {
  AudioAssistant::Shot("UIButton");
  if (BaseScene* scene = parentScene.get())
    scene->OpenPopup<PopupHelp>([](PopupHelp* p) { p->OnShow(DataLoader::helpInbox.HelpData); });
}

ItemInboxUI* PopupInbox::RowAt(int index) const {
  if (!scroller.IsPresent()) return nullptr;
  engine::GameObject* go = scroller->ActiveCell(index);
  return go ? go->GetComponent<ItemInboxUI>() : nullptr;
}

int PopupInbox::GetNumberOfCells(engine::ScrollView&) { return int(_data.size()); }

float PopupInbox::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupInbox::GetCellView(engine::ScrollView& view, int dataIndex) {
  if (!cellViewTemplate.IsPresent() || dataIndex < 0 || size_t(dataIndex) >= _data.size()) return nullptr;
  engine::GameObject* go = view.GetCellView(cellViewTemplate->gameObject());
  if (!go) return nullptr;
  go->name = "Cell " + std::to_string(dataIndex);
  if (auto* row = go->GetComponent<ItemInboxUI>()) {
    row->dataIndex = dataIndex;
    engine::Ref<PopupInbox> self = this;
    row->OnShow(_data[size_t(dataIndex)], [self] {
      if (PopupInbox* p = self.get()) p->OnRowTickChanged();
    });
  }
  return go;
}
