#pragma once
// The leaderboard panel of the menu and level scenes (the scene's `leaderboardLevel`). The game
// calls its hooks around a level (the start-booster popup, the win and lose popups, the shop,
// the social login); the panel shows no rows, so the hooks change nothing. Its animator is
// switched off when it starts, and `isShow` stays false, so the shop and the starter-pack offer
// never hide or show it.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "online/services/leaderboard/ETypeLeaderboard.h"

namespace Morvi::Leaderboard {

class LeaderboardLevel : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  bool isInit = false;
  bool isShowComplete = false;
  bool isShow = false;
  engine::Ref<engine::GameObject> newPrepareInsertPlayer;
  engine::Ref<engine::GameObject> backGround, objFx;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("anim", &LeaderboardLevel::anim),
                      Field("newPrepareInsertPlayer", &LeaderboardLevel::newPrepareInsertPlayer),
                      Field("backGround", &LeaderboardLevel::backGround), Field("objFx", &LeaderboardLevel::objFx)};
  }

  void Start() override;
  void OnShowComplete() { isShowComplete = true; }
  // Whether the panel's animator runs (it never does once the panel started).
  bool AnimOn() const;

  void AddListener() {}
  void CreateLeaderboard() {}
  void OnShow() {}
  void OnHide() {}
  void UpdateNewData(ETypeLeaderboard) {}
  void StartEndGameWithFakeLeaderboard(bool) {}
  void UpdateDataUserFake() {}
  void OnShowData(ETypeLeaderboard, bool) {}
};

}  // namespace Morvi::Leaderboard
