#pragma once
// The tournament popup of the menu: the ranking of the player's group (position, name, stars;
// the player's own row marked) and, for a player invited but not yet in, the join button. Each
// time it opens the manager reads the record again (`TournamentManager::Init`); the rows come
// when the ranking is complete (`ShowData`).
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "flow/popups/Popup.h"
#include "flow/popups/OnlinePopups.h"
#include "online/tournament/TournamentData.h"

class TournamentRowUI : public engine::Component {
 public:
  engine::Ref<engine::Label> txtRank, txtName, txtScore;
  engine::Ref<engine::GameObject> objMine;

  static auto Fields() {
    using engine::Field;
    using R = TournamentRowUI;
    return std::tuple{Field("txtRank", &R::txtRank), Field("txtName", &R::txtName), Field("txtScore", &R::txtScore),
                      Field("objMine", &R::objMine)};
  }

  void OnShow2(const TournamentRow& row, bool mine);
};

class PopupTournament : public Popup, public ITournamentPopup, public engine::ScrollViewDataSource {
 public:
  static constexpr float kRowHeight = 100;

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<TournamentRowUI> cellTemplate;
  engine::Ref<engine::Button> btnClose, btnJoin;
  engine::Ref<engine::Label> txtName, txtNote;

  static auto Fields() {
    using engine::Field;
    using P = PopupTournament;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("scroller", &P::scroller), Field("cellTemplate", &P::cellTemplate),
                                     Field("btnClose", &P::btnClose), Field("btnJoin", &P::btnJoin),
                                     Field("txtName", &P::txtName), Field("txtNote", &P::txtNote)});
  }

  TournamentData tournamentData;
  std::vector<TournamentRow> _data;
  bool isinit = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void JoinEvent();
  void OnShow();

  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;

 private:
  int showListener_ = -1;
};
