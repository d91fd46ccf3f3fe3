#pragma once
// The leaderboard popup ("Popups/PopupLeaderboard", from the menu's leaderboard button): the
// global star board's top rows with the rows around the player appended below them, a fixed
// my-rank row at the bottom that stays in view until the player's own row scrolls into the list,
// and a friends tab (social login only). It also offers the social login, an invitation of
// friends, a reconnect button after a failed load and a button that scrolls to the player's rank.
//
// Ranks follow one rule everywhere: the backend's position plus one (`UserLeaderboard::RankText`);
// the around rows are appended when they lie beyond the rows already listed. A reconnect while
// logged in loads the board again, so the loading indicator is hidden when that load ends.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "flow/popups/OnlinePopups.h"
#include "flow/popups/Popup.h"
#include "online/leaderboard/UserLeaderboardUI.h"
#include "online/services/leaderboard/LeaderboardApi.h"

namespace Morvi::Leaderboard {

class PopupLeaderboard : public Popup, public ILeaderboardPopup, public engine::ScrollViewDataSource {
 public:
  static constexpr int MAX_USER = 100;
  static constexpr float kCellSize = 100;
  static constexpr double kMyRankWait = 3;

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<UserLeaderboardUI> cellViewTemplate;
  engine::Ref<engine::Button> buttonLogin, buttonInvite, btnClose, btnGlobal, btnFriend, btnReconnect, btnMine;
  std::vector<std::string> spriteSelect;
  std::vector<engine::Ref<engine::Image>> imageSelect;
  engine::Ref<engine::Transform> tfToast;
  engine::Ref<engine::GameObject> objMiniLoading;
  engine::Ref<UserLeaderboardUI> MyRank;

  static auto Fields() {
    using engine::Field;
    using P = PopupLeaderboard;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("scroller", &P::scroller), Field("cellViewTemplate", &P::cellViewTemplate),
                                     Field("buttonLogin", &P::buttonLogin), Field("buttonInvite", &P::buttonInvite),
                                     Field("btnClose", &P::btnClose), Field("btnGlobal", &P::btnGlobal),
                                     Field("btnFriend", &P::btnFriend), Field("btnReconnect", &P::btnReconnect),
                                     Field("btnMine", &P::btnMine), Field("spriteSelect", &P::spriteSelect),
                                     Field("imageSelect", &P::imageSelect), Field("tfToast", &P::tfToast),
                                     Field("objMiniLoading", &P::objMiniLoading), Field("MyRank", &P::MyRank)});
  }

  // ---- state ----
  RowList _data;
  bool isinit = false;
  bool isVisitFriends = false;
  std::string PositionCache = "-1";
  bool isLoadPosition = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  engine::Routine IEClose() override;

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

  void OnClickGlobal();
  void OnClickFriends();
  void OnReconnect();
  void OnScrollToMine();
  void OnCloseButton();
  bool Loading() const;
  // The row index the scroll-to-rank button jumps to.
  int MineIndex() const;

 private:
  LeaderboardApi* Board() const;
  void ShowLoading(bool shown);
  void OnShowData(ETypeLeaderboard type, bool isSuccess);
  void OnShowGlobal();
  void OnShowFriends();
  void ShowSelectButton();
  void ShowLoginButtons();
  void AskPosition();
  void Reload();
  void Toast(const std::string& key);
  void CellShown(int index, bool shown);
  engine::Routine AddMeToLeaderboard(std::shared_ptr<RowList> ListAroundMe, bool result);
  engine::Routine IEShowPopup();
  engine::Routine IEShowFriends();
  engine::Routine WaitForLogin();
  engine::Routine ScrollTo(float position);
  UserLeaderboardUI* CellAt(int index) const;

  int completedListener_ = -1;
  int loginListener_ = -1;
  std::set<int> shownCells_;
  engine::RoutineHandle scrollRoutine_;
};

}  // namespace Morvi::Leaderboard
