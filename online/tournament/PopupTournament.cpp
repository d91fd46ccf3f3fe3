/*
 * Shows the ranking kept by the tournament manager and passes the join click on to it. Start
 * subscribes to the manager's event and then sets off its requests; once a ranking is complete the
 * event leads to OnShow, which copies the rows and reloads the scroller. The scroller then asks
 * this object for the row count, the heights and the cells. Working on a copy keeps the row
 * indexes valid while the manager clears and refills its own list.
 */
#include "online/tournament/PopupTournament.h"

#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/LoginHost.h"
#include "online/tournament/TournamentManager.h"

void TournamentRowUI::OnShow2(const TournamentRow& row, bool mine) {
  // Positions count from 0, so the leader's 0 is shown as "1".
  if (txtRank.IsPresent()) txtRank->text = std::to_string(row.position + 1);
  if (txtName.IsPresent()) txtName->text = row.displayName.empty() ? "Player" : row.displayName;
  if (txtScore.IsPresent()) txtScore->text = std::to_string(row.score);
  // Set both ways, so a cell that once showed the player's own row loses the mark when it is
  // filled with another.
  if (objMine.IsPresent()) objMine->SetActive(mine);
}

void PopupTournament::Awake() {
  Popup::Awake();
  // The template only serves as the model for the cells and must not show as a row itself.
  if (cellTemplate.IsPresent()) cellTemplate->gameObject()->SetActive(false);
}

void PopupTournament::Start() {
  Popup::Start();
  TournamentManager& m = TournamentManager::instance();
  if (showListener_ >= 0) m.ShowData.Remove(showListener_);
  // Subscribed before Init, because a request can be answered before Init returns. Removing an
  // earlier subscription first keeps one event from reloading the list twice.
  showListener_ = m.ShowData.Add(this, [this] { OnShow(); });
  m.Init();
  if (m.hasTournament) tournamentData = m.tournamentData;
  // As the manager knows it now; later answers do not change the button.
  if (btnJoin.IsPresent()) btnJoin->gameObject()->SetActive(m.hasTournament && !m.isJoin);
  if (txtName.IsPresent()) txtName->text = m.hasTournament ? m.tournamentData.name : "";
  if (txtNote.IsPresent()) txtNote->gameObject()->SetActive(!m.hasTournament);
  if (scroller.IsPresent()) scroller->Delegate = this;
  if (btnJoin.IsPresent()) btnJoin->onClick.AddListener([this] { JoinEvent(); });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([this] {
      FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupTournament", "Btn_Close", "", "");
      // Further clicks are blocked while the popup closes.
      btnClose->interactable = false;
      Close();
    });
  // A ranking built before the popup opened shows at once.
  if (m.isJoin && !m.tournamentLeaderBoard.empty()) OnShow();
  isinit = true;
}

void PopupTournament::OnDisable() {
  if (showListener_ >= 0) TournamentManager::instance().ShowData.Remove(showListener_);
  // -1 stands for no subscription, so a second disable removes nothing.
  showListener_ = -1;
}

void PopupTournament::JoinEvent() {
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupTournament", "Btn_JoinTournament", "", "");
  TournamentManager::instance().JoinEvent();
}

void PopupTournament::OnShow() {
  _data = TournamentManager::instance().tournamentLeaderBoard;
  if (scroller.IsPresent()) scroller->ReloadData(0);
}

int PopupTournament::GetNumberOfCells(engine::ScrollView&) { return int(_data.size()); }

float PopupTournament::GetCellViewSize(engine::ScrollView&, int) { return kRowHeight; }

engine::GameObject* PopupTournament::GetCellView(engine::ScrollView& view, int dataIndex) {
  // An index outside the copied rows gives no cell instead of reading past the end.
  if (!cellTemplate.IsPresent() || dataIndex < 0 || dataIndex >= int(_data.size())) return nullptr;
  engine::GameObject* go = view.GetCellView(cellTemplate->gameObject());
  if (!go) return nullptr;
  go->name = "Cell " + std::to_string(dataIndex);
  if (auto* row = go->GetComponent<TournamentRowUI>())
    row->OnShow2(_data[dataIndex], _data[dataIndex].playerId == LoginHost::Get().BackendPlayerId());
  return go;
}
