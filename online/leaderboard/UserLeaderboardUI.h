#pragma once
// One row view of a leaderboard (a list cell of the leaderboard popup, and its fixed my-rank row;
// the tournament popup shows its members with it too). It shows a shared `UserLeaderboard`:
// name, star total, level (once the row's data arrives), rank (the one rank text rule,
// `UserLeaderboard::RankText`), medal and background by rank, avatar and flag. Pictures from
// outside addresses come only from the allowed hosts (PictureLoad): until one arrives, or when it
// is refused or bad, the default avatar (or the invented opponent's picture, or the player's own)
// shows and the flag stays hidden.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/localization/BaseLocalization.h"
#include "online/services/leaderboard/UserLeaderboard.h"

namespace Morvi::Leaderboard {

class UserLeaderboardUI : public BaseLocalization {
 public:
  enum class EState { User = 0, Login = 1, Invite = 2 };
  static constexpr size_t kNameLimit = 12;

  engine::Ref<engine::Label> TxtUsername, TxtScore, TxtLevel, txtPosition;
  engine::Ref<engine::Image> imgBackground, imgAvatar, imgMedal, imgFlagCountry, imgBG;
  std::vector<std::string> background, Medal, spriteBG;
  std::string spriteDefault = "Avatar0";
  engine::Ref<engine::Button> buttonInvite, buttonLogin;
  std::vector<engine::Ref<engine::GameObject>> objState, allObjectNormal;
  engine::Ref<engine::Animator> anim;
  std::shared_ptr<UserLeaderboard> user;

  static auto Fields() {
    using engine::Field;
    using U = UserLeaderboardUI;
    return std::tuple_cat(BaseLocalization::Fields(),
                          std::tuple{Field("TxtUsername", &U::TxtUsername), Field("TxtScore", &U::TxtScore),
                                     Field("TxtLevel", &U::TxtLevel), Field("txtPosition", &U::txtPosition),
                                     Field("imgBackground", &U::imgBackground), Field("imgAvatar", &U::imgAvatar),
                                     Field("imgMedal", &U::imgMedal), Field("imgFlagCountry", &U::imgFlagCountry),
                                     Field("imgBG", &U::imgBG), Field("background", &U::background),
                                     Field("Medal", &U::Medal), Field("spriteBG", &U::spriteBG),
                                     Field("spriteDefault", &U::spriteDefault), Field("buttonInvite", &U::buttonInvite),
                                     Field("buttonLogin", &U::buttonLogin), Field("objState", &U::objState),
                                     Field("allObjectNormal", &U::allObjectNormal), Field("anim", &U::anim)});
  }

  void Start() override;
  void OnDisable() override;

  void OnShow2(std::shared_ptr<UserLeaderboard> row);
  void OnShowMyRank(const std::string& rank);
  void ShowStateObject(EState state);
  void ShowInvite() { ShowStateObject(EState::Invite); }
  void ShowLogin() { ShowStateObject(EState::Login); }
  void SetActiveAllObjectNormal(bool isActive);
  void OnOpen();
  void OnClose();
  void OnDisableAnim();
  void RemoveEvent();
  // The rank text shown (empty without a position label).
  std::string PositionText() const;

  // A name as rows show it: blanks around removed (the id when empty), more than 12 characters
  // cut to 10 (trailing blanks removed) and "...".
  static std::string ShortName(const std::string& name, const std::string& id, bool trim = true);

 private:
  void ShowLevel(const std::string& id);
  void LoadAvatar();
  void LoadFlag(const std::string& url);
  void HideFlag();
  void OnChangeAvatar();
  void LoginFB();
  void Invitefriend();
  int successListener_ = -1;
  int avatarListener_ = -1;
  bool wired_ = false;
};

}  // namespace Morvi::Leaderboard
