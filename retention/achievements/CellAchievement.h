#pragma once
// One row of the achievement list: the current tier's title, text, progress and reward amounts,
// and its state look (objState[k] for EQuest k: claimed, in progress with the Go button, reached
// with the Claim button). The row's animator has "Idle", "OpenCell" and "CloseCell".
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/profile/SecuredInt.h"
#include "retention/achievements/Achievement.h"

class PopupAchievement;

namespace Morvi::Quest {

class CellAchievement : public engine::Component {
 public:
  engine::Ref<engine::Label> txtTitle, txtDesc, txtProgress;
  std::vector<engine::Ref<engine::Label>> txtRewards;
  engine::Ref<engine::Image> imgProgress, imgBackground;
  // 0 in progress, 1 reached or claimed.
  std::vector<std::string> spriteProgress, spriteBackground;
  std::vector<engine::Ref<engine::GameObject>> objState;
  engine::Ref<engine::Button> buttonClaim, buttonGo;
  engine::Ref<engine::Animator> anim;

  static auto Fields() {
    using engine::Field;
    using C = CellAchievement;
    return std::tuple{Field("txtTitle", &C::txtTitle),
                      Field("txtDesc", &C::txtDesc),
                      Field("txtProgress", &C::txtProgress),
                      Field("txtRewards", &C::txtRewards),
                      Field("imgProgress", &C::imgProgress),
                      Field("imgBackground", &C::imgBackground),
                      Field("spriteProgress", &C::spriteProgress),
                      Field("spriteBackground", &C::spriteBackground),
                      Field("objState", &C::objState),
                      Field("buttonClaim", &C::buttonClaim),
                      Field("buttonGo", &C::buttonGo),
                      Field("anim", &C::anim)};
  }

  Morvi::Quest::Achievement* data = nullptr;
  std::function<void(int)> OnClaimSuccess;
  engine::Ref<PopupAchievement> popupParrent;
  std::vector<SecuredInt> rewardValue;

  void Start() override;
  void OnShow(Morvi::Quest::Achievement* achievement, PopupAchievement* popup, std::function<void(int)> onClaimSuccess);
  void OnShowData();
  void ResetState();
  void OnOpen();
  void OnClose();
  void OnDisableAnim();

  void OnClaim();
  void OnGo();
  // A claim waits for its reward popup.
  bool claiming() const { return claiming_; }

 private:
  engine::Routine AfterClaim(int numberId);
  bool wired_ = false;
  bool claiming_ = false;
};

}  // namespace Morvi::Quest
