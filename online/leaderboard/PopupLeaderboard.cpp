/*
 * Shows the global star ranking and the friends' ranking in one scroll list fed from _data, with
 * the player's own rank in MyRank. The global tab is filled by two separate answers: OnCompleted
 * leads to OnShowData, which copies the top rows, and GetPosition leads to AddMeToLeaderboard,
 * which adds the rows around the player. isVisitFriends decides which answers may change the list,
 * and PositionCache remembers the rank last handled. The loading indicator doubles as the busy
 * state that holds back tab changes. Update compares the built cells from frame to frame for
 * CellShown.
 */
#include "online/leaderboard/PopupLeaderboard.h"

#include <algorithm>
#include <charconv>

#include "engine/Time.h"
#include "engine/services/social/SocialNetwork.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/LoginFBButtonFlow.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/time/TrueTime.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/BackendReply.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/leaderboard/LeaderboardManager.h"

namespace Morvi::Leaderboard {

namespace {
bool Social() { return LoginHost::Get().LoginType() == TypeLogin::Facebook; }
// A Custom login counts here, while Social is false for it.
bool LoggedIn() {
  const TypeLogin t = LoginHost::Get().LoginType();
  return t != TypeLogin::None && t != TypeLogin::NoInternet;
}
void Report(const char* button) {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupLeaderboard", button, "", "");
}
}  // namespace

// Creates the global board on first use, so the methods here need not care whether it was made
// before. Without a PlayfabManager the statistic is named TotalStars.
LeaderboardApi* PopupLeaderboard::Board() const {
  LeaderboardManager* boards = LeaderboardManager::instance();
  if (!boards->lbGlobal) {
    PlayfabManager* pm = PlayfabManager::Instance();
    boards->CreateGlobal(pm ? pm->StatisticStar : "TotalStars");
  }
  return boards->lbGlobal.get();
}

void PopupLeaderboard::Awake() {
  Popup::Awake();
  // The template's cell is a pattern only.
  if (cellViewTemplate.IsPresent()) cellViewTemplate->gameObject()->SetActive(false);
}

void PopupLeaderboard::Start() {
  // 1.
  Popup::Start();
  // 2.
  _data.clear();
  if (scroller.IsPresent()) scroller->Delegate = this;
  // 3.
  ShowLoading(true);
  engine::Ref<PopupLeaderboard> self(this);
  auto on = [self](void (PopupLeaderboard::*fn)()) {
    return [self, fn] {
      if (self.IsPresent()) (self.get()->*fn)();
    };
  };
  if (btnMine.IsPresent()) btnMine->onClick.AddListener(on(&PopupLeaderboard::OnScrollToMine));
  // 4.
  LeaderboardApi* board = Board();
  // The board belongs to LeaderboardManager and can still hold rows from an earlier opening.
  board->ListTopPlayer.clear();
  // 5.
  TrueTime::CheckInternetConnection(this, [self](bool connected) {
    if (!self.IsPresent()) return;
    if (connected) {
      if (self->btnReconnect.IsPresent()) self->btnReconnect->gameObject()->SetActive(false);
      // Drops a running mark left by an earlier load before asking for a new one; IEShowFriends
      // waits on the same flag.
      self->Board()->isRunning = false;
      LeaderboardManager::instance()->LoadGlobal();
    } else {
      if (self->btnReconnect.IsPresent()) self->btnReconnect->gameObject()->SetActive(true);
      self->ShowLoading(false);
    }
  });
  // 6.
  if (btnReconnect.IsPresent()) btnReconnect->onClick.AddListener(on(&PopupLeaderboard::OnReconnect));
  completedListener_ = board->OnCompleted.Add(this, [self](ETypeLeaderboard type, bool ok) {
    if (self.IsPresent()) self->OnShowData(type, ok);
  });
  // 7.
  ShowLoginButtons();
  if (buttonInvite.IsPresent())
    buttonInvite->onClick.AddListener([] {
      AudioAssistant::Shot("UIButton");
      engine::services::SocialNetwork::Get().AppRequest("message", "Title", "",
                                                        [](const engine::services::SocialReply& r) {
                                                          if (GameManager* gm = GameManager::instance())
                                                            gm->OnInviteFBCallback(r.error, r.raw);
                                                        });
    });
  if (buttonLogin.IsPresent())
    buttonLogin->onClick.AddListener([self] {
      if (self.IsPresent()) LoginFBButtonFlow::Run(self->parentScene.get(), LoginFBButtonFlow::Button{});
    });
  // 8.
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing())
    loginListener_ = fb->OnLoginFB.Add(this, [self](bool) {
      if (!self.IsPresent()) return;
      self->ShowLoginButtons();
      self->AskPosition();
      if (self->parentScene.IsPresent()) self->parentScene->OnCloseWaiting();
    });
  // isinit is set as the last step of Start and cleared here, so a second close event does
  // nothing. The id of -1 tells OnDestroy that the board's listener is already off.
  onClose.Add(this, [self] {
    if (!self.IsPresent() || !self->isinit) return;
    if (self->btnClose.IsPresent()) self->btnClose->interactable = false;
    if (LeaderboardManager* boards = LeaderboardManager::Existing(); boards && boards->lbGlobal)
      boards->lbGlobal->OnCompleted.Remove(self->completedListener_);
    self->completedListener_ = -1;
    self->isinit = false;
  });
  if (btnClose.IsPresent()) btnClose->onClick.AddListener(on(&PopupLeaderboard::OnCloseButton));
  if (btnGlobal.IsPresent()) btnGlobal->onClick.AddListener(on(&PopupLeaderboard::OnClickGlobal));
  if (btnFriend.IsPresent()) btnFriend->onClick.AddListener(on(&PopupLeaderboard::OnClickFriends));
  // 9.
  if (MyRank.IsPresent()) MyRank->gameObject()->SetActive(false);
  AskPosition();
  // 10.
  isinit = true;
}

void PopupLeaderboard::OnDestroy() {
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing(); fb && loginListener_ >= 0)
    fb->OnLoginFB.Remove(loginListener_);
  loginListener_ = -1;
  if (LeaderboardManager* boards = LeaderboardManager::Existing();
      boards && boards->lbGlobal && completedListener_ >= 0)
    boards->lbGlobal->OnCompleted.Remove(completedListener_);
  completedListener_ = -1;
}

void PopupLeaderboard::AskPosition() {
  engine::Ref<PopupLeaderboard> self(this);
  Board()->GetPosition([self](std::shared_ptr<RowList> rows, bool ok) {
    if (self.IsPresent()) self->StartCoroutine(self->AddMeToLeaderboard(std::move(rows), ok), "MyRank");
  });
}

// Without an indicator object this is false, and tab clicks are then not held back during a load.
bool PopupLeaderboard::Loading() const { return objMiniLoading.IsPresent() && objMiniLoading->activeSelf(); }

void PopupLeaderboard::ShowLoading(bool shown) {
  if (objMiniLoading.IsPresent()) objMiniLoading->SetActive(shown);
}

void PopupLeaderboard::ShowLoginButtons() {
  if (buttonLogin.IsPresent()) buttonLogin->gameObject()->SetActive(!Social());
  if (buttonInvite.IsPresent()) buttonInvite->gameObject()->SetActive(Social());
}

void PopupLeaderboard::Toast(const std::string& key) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  gm->OnShowToast(key, tfToast.IsPresent() ? tfToast->localPosition : engine::Vector3{0, 0, 0});
}

// shownCells_ is emptied because the same indices may now show other rows; Update then takes each
// built cell as new and runs CellShown for it again.
void PopupLeaderboard::Reload() {
  shownCells_.clear();
  if (scroller.IsPresent()) scroller->ReloadData();
}

// A failure is reported whichever board it came from. A success for the tab that is not open is
// dropped here, and the rows are taken from the board when that tab opens.
void PopupLeaderboard::OnShowData(ETypeLeaderboard type, bool isSuccess) {
  if (!isSuccess) {
    ShowLoading(false);
    Toast("Message/Can_Not_Get_Data_From_Server");
    if (btnReconnect.IsPresent()) btnReconnect->gameObject()->SetActive(true);
    return;
  }
  if (type == ETypeLeaderboard::Global && !isVisitFriends) {
    OnShowGlobal();
    Reload();
    ShowLoading(false);
  } else if (type == ETypeLeaderboard::Friend && isVisitFriends) {
    OnShowFriends();
    Reload();
    ShowLoading(false);
  }
}

// The first Reload clears the list on screen; the copied rows are not shown until another one.
// OnShowData calls it right after, while OnClickGlobal leaves it to AddMeToLeaderboard.
void PopupLeaderboard::OnShowGlobal() {
  _data.clear();
  Reload();
  _data = Board()->ListTopPlayer;
}

void PopupLeaderboard::OnShowFriends() {
  _data.clear();
  Reload();
  _data = Board()->ListTopFriends;
}

engine::Routine PopupLeaderboard::AddMeToLeaderboard(std::shared_ptr<RowList> aroundMe, bool result) {
  // The arguments are kept in locals for the whole routine.
  const std::shared_ptr<RowList> ListAroundMe = aroundMe;
  isLoadPosition = true;
  // The tab can change during this wait, so isVisitFriends is read only afterwards.
  co_await engine::Seconds(kMyRankWait);
  if (MyRank.IsPresent()) MyRank->gameObject()->SetActive(!isVisitFriends);
  bool appended = true;
  if (result && ListAroundMe) {
    const std::string me = LoginHost::Get().BackendPlayerId();
    // Stays empty when the player is not among the rows, which gives "?" even though the request
    // succeeded.
    std::optional<int> p;
    for (const auto& row : *ListAroundMe)
      if (row->ID == me) p = row->position;
    const std::string rank = p ? UserLeaderboard::RankText(*p) : "?";
    if (MyRank.IsPresent()) MyRank->OnShowMyRank(rank);
    // The rank handled last time came again, so the list is left as it is.
    if (!PositionCache.empty() && PositionCache == rank) {
      appended = false;
    } else {
      PositionCache = rank;
      if (!isVisitFriends) {
        // Rows beyond MAX_USER, added by an earlier answer, are cut off first. The test keeps
        // resize from growing a shorter list, which would add empty rows.
        if (int(_data.size()) > MAX_USER) _data.resize(MAX_USER);
        // The around rows that lie beyond the listed ones, in order.
        const int listed = int(_data.size());
        // Positions count from 0, so a position below listed is in the list already. With 100 rows
        // listed and positions 98 to 102 around the player, only 100, 101 and 102 are added.
        for (const auto& row : *ListAroundMe)
          if (row->position >= listed) _data.push_back(row);
        Reload();
      }
    }
  } else {
    if (MyRank.IsPresent()) MyRank->OnShowMyRank("?");
    if (PositionCache == "?") {
      appended = false;
    } else if (!isVisitFriends) {
      if (int(_data.size()) > MAX_USER) _data.resize(MAX_USER);
      _data.push_back(UserLeaderboard::Me());
      Reload();
      PositionCache = "?";
    }
  }
  if (!appended) co_return;
  // The indicator stays on until the opening animation is over, so tab clicks are still ignored
  // while it runs.
  if (Loading()) co_await IEShowPopup();
  ShowLoading(false);
  isLoadPosition = false;
}

UserLeaderboardUI* PopupLeaderboard::CellAt(int index) const {
  if (!scroller.IsPresent()) return nullptr;
  engine::GameObject* go = scroller->ActiveCell(index);
  return go && go->activeInHierarchy() ? go->GetComponent<UserLeaderboardUI>() : nullptr;
}

// The indices are taken once, but each cell is looked up again after a wait, as it may have been
// scrolled away. With 8 cells the last one opens about 0.7 seconds after the first.
engine::Routine PopupLeaderboard::IEShowPopup() {
  if (!scroller.IsPresent()) co_return;
  const std::vector<int> shown = scroller->ActiveDataIndices();
  for (int i : shown)
    if (UserLeaderboardUI* cell = CellAt(i)) cell->OnDisableAnim();
  for (int i : shown) {
    if (UserLeaderboardUI* cell = CellAt(i)) cell->OnOpen();
    co_await engine::Seconds(0.1);
  }
}

// Closes the cells in the reverse of the opening order and only then runs the base closing, which
// 8 cells delay by about 0.8 seconds.
engine::Routine PopupLeaderboard::IEClose() {
  if (scroller.IsPresent()) {
    std::vector<int> shown = scroller->ActiveDataIndices();
    std::reverse(shown.begin(), shown.end());
    for (int i : shown) {
      if (UserLeaderboardUI* cell = CellAt(i)) cell->OnClose();
      co_await engine::Seconds(0.1);
    }
  }
  co_await Popup::IEClose();
}

engine::Routine PopupLeaderboard::IEShowFriends() {
  // Comes first, because it keeps OnClickGlobal from switching the tab while the friends' rows are
  // awaited.
  ShowLoading(true);
  _data.clear();
  Reload();
  // The friends' rows are asked when their tab opens.
  Board()->GetTopFriends();
  while (Board()->isRunning) co_await engine::NextFrame();
  OnShowFriends();
  Reload();
  co_await IEShowPopup();
  ShowLoading(false);
}

// Must run before isVisitFriends changes, as it works from the tab being left. Going to friends, f
// is still 0: image 0 gets sprite 0 and image 1 gets sprite 1. Going back, f is 1 and the two
// sprites swap.
void PopupLeaderboard::ShowSelectButton() {
  const size_t f = isVisitFriends ? 1 : 0;
  if (spriteSelect.size() < 2 || imageSelect.size() < 2) return;
  if (imageSelect[0].IsPresent()) imageSelect[0]->sprite = spriteSelect[f];
  if (imageSelect[1].IsPresent()) imageSelect[1]->sprite = spriteSelect[1 - f];
}

void PopupLeaderboard::OnClickGlobal() {
  AudioAssistant::Shot("UIButton");
  if (!isVisitFriends || Loading()) return;
  Report("Btn_Global");
  ShowSelectButton();
  isVisitFriends = false;
  ShowLoading(true);
  OnShowGlobal();
  AskPosition();
}

void PopupLeaderboard::OnClickFriends() {
  AudioAssistant::Shot("UIButton");
  if (!Social()) {
    Toast("Message/You_Are_Not_Logged_In_Facebook");
    return;
  }
  if (isVisitFriends || Loading()) return;
  ShowSelectButton();
  isVisitFriends = true;
  // Forgets the rank, so that after the return to the global tab the same rank is not taken for a
  // repeat and the rows around the player are added again.
  PositionCache = "";
  if (MyRank.IsPresent()) MyRank->gameObject()->SetActive(false);
  Report("Btn_Friends");
  StartCoroutine(IEShowFriends(), "Friends");
}

void PopupLeaderboard::OnReconnect() {
  ShowLoading(true);
  if (btnReconnect.IsPresent()) btnReconnect->gameObject()->SetActive(false);
  engine::Ref<PopupLeaderboard> self(this);
  TrueTime::CheckInternetConnection(this, [self](bool connected) {
    if (!self.IsPresent()) return;
    if (!connected) {
      if (self->btnReconnect.IsPresent()) self->btnReconnect->gameObject()->SetActive(true);
      self->ShowLoading(false);
      return;
    }
    if (!LoggedIn()) {
      if (PlayfabManager* pm = PlayfabManager::Instance()) pm->LoginToPlayfab();
      self->StartCoroutine(self->WaitForLogin(), "Reconnect");
      return;
    }
    // Logged in already: the board loads again, and its end hides the indicator.
    self->Board()->isRunning = false;
    LeaderboardManager::instance()->LoadGlobal();
  });
}

// Polls the login type each frame until a Custom or Facebook login appears or the limit passes.
// Unscaled time keeps the limit the same when game time is slowed or paused. The login is tested
// again after the loop, because running out of time ends it too.
engine::Routine PopupLeaderboard::WaitForLogin() {
  const double until = engine::Time::unscaledTime + backend_reply::kAnswerLimit;
  while (engine::Time::unscaledTime < until) {
    const TypeLogin t = LoginHost::Get().LoginType();
    if (t == TypeLogin::Custom || t == TypeLogin::Facebook) break;
    co_await engine::NextFrame();
  }
  if (LoggedIn()) {
    Board()->isRunning = false;
    LeaderboardManager::instance()->LoadGlobal();
  } else {
    if (btnReconnect.IsPresent()) btnReconnect->gameObject()->SetActive(true);
    ShowLoading(false);
  }
}

// Turns the rank text into a row index: "25" gives 24, capped at MAX_USER - 1. Text that is not
// wholly a number of at least 1, such as "?" or "12+", gives MAX_USER - 1.
int PopupLeaderboard::MineIndex() const {
  const std::string text = MyRank.IsPresent() ? MyRank->PositionText() : "?";
  int rank = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), rank);
  if (ec != std::errc() || p != text.data() + text.size() || rank < 1) return MAX_USER - 1;
  return std::min(MAX_USER - 1, rank - 1);
}

void PopupLeaderboard::OnScrollToMine() {
  if (isVisitFriends || !scroller.IsPresent()) return;
  // Each row above adds its height and one gap, so index 3 starts at three times kCellSize plus
  // spacing.
  const float target = float(MineIndex()) * (kCellSize + scroller->spacing);
  // Two scroll routines at once would pull the list to different places.
  if (scrollRoutine_.IsRunning()) StopCoroutine(scrollRoutine_);
  scrollRoutine_ = StartCoroutine(ScrollTo(target), "ScrollToMine");
}

engine::Routine PopupLeaderboard::ScrollTo(float position) {
  const float from = scroller->scrollPosition();
  const double start = engine::Time::unscaledTime;
  while (true) {
    // The move is even and takes one second: from 0 to 1000 the list stands at 250 after a quarter
    // of a second. Capping t at 1 makes the last step land on the target whatever the frame time.
    const double t = std::min(1.0, engine::Time::unscaledTime - start);
    if (!scroller.IsPresent()) co_return;
    scroller->SetScrollPosition(from + float(t) * (position - from));
    if (t >= 1) co_return;
    co_await engine::NextFrame();
  }
}

void PopupLeaderboard::OnCloseButton() {
  AudioAssistant::Shot("PopupCloseButton");
  Report("Btn_Close");
  if (btnClose.IsPresent()) btnClose->interactable = false;
  if (MyRank.IsPresent()) MyRank->gameObject()->SetActive(false);
  StartCoroutine(IEClose(), "Close");
}

int PopupLeaderboard::GetNumberOfCells(engine::ScrollView&) { return int(_data.size()); }

float PopupLeaderboard::GetCellViewSize(engine::ScrollView&, int) { return kCellSize; }

engine::GameObject* PopupLeaderboard::GetCellView(engine::ScrollView& view, int dataIndex) {
  if (!cellViewTemplate.IsPresent()) return nullptr;
  engine::GameObject* go = view.GetCellView(cellViewTemplate->gameObject());
  // Awake switched the template off, so a cell made from it is switched on here; CellAt passes
  // over inactive cells.
  if (go) go->SetActive(true);
  if (auto* cell = go ? go->GetComponent<UserLeaderboardUI>() : nullptr) {
    if (dataIndex >= 0 && size_t(dataIndex) < _data.size()) {
      cell->OnShow2(_data[size_t(dataIndex)]);
    } else if (Social()) {
      cell->ShowInvite();
    } else {
      cell->ShowLogin();
    }
  }
  return go;
}

// The player's own cell is recognised by its text being equal to MyRank's. When it comes into view
// MyRank is hidden, so the same rank is not shown twice.
void PopupLeaderboard::CellShown(int index, bool shown) {
  UserLeaderboardUI* cell = scroller.IsPresent() && scroller->ActiveCell(index)
                                ? scroller->ActiveCell(index)->GetComponent<UserLeaderboardUI>()
                                : nullptr;
  if (!cell || !MyRank.IsPresent()) return;
  const bool same = cell->PositionText() == MyRank->PositionText();
  if (shown) {
    if (same) MyRank->gameObject()->SetActive(false);
  } else {
    cell->RemoveEvent();
    if (same && !isVisitFriends) MyRank->gameObject()->SetActive(true);
  }
}

void PopupLeaderboard::Update() {
  if (!scroller.IsPresent()) return;
  // The list view builds only the cells in view; the ones that came into view or left it.
  std::set<int> now;
  for (int i : scroller->ActiveDataIndices()) now.insert(i);
  // If cells 0 to 5 were shown and now 2 to 7 are, CellShown is called for 0 and 1 as gone and
  // then for 6 and 7 as new; 2 to 5 get no call.
  for (int i : shownCells_)
    if (!now.count(i)) CellShown(i, false);
  for (int i : now)
    if (!shownCells_.count(i)) CellShown(i, true);
  shownCells_ = std::move(now);
}

}  // namespace Morvi::Leaderboard
