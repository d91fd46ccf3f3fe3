#pragma once
// One daily-quest row of the quests popup (its slot is `difficulty`): the step's text, progress
// bar and icon, and by the step's state the Go button (in progress), the Claim button (reached)
// or the done mark (claimed); the one swap's remove button while the swap is unused; the reward
// list button. The row's animator has the states "OpenCell" and "CloseCell".
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/localization/BaseLocalization.h"
#include "kit/profile/SecuredInt.h"
#include "retention/quests/Child.h"

class PopupAchievement;

namespace Morvi::Quest {

class CellDailyQuest : public BaseLocalization {
 public:
  engine::Ref<engine::Label> txtDescription, txtProgress;
  engine::Ref<engine::Image> imgIconTarget, imgProgress, imgBackground;
  engine::Ref<engine::Button> btnRemove, btnGo, btnClaim, btnShowRewardInformation;
  engine::Ref<engine::GameObject> objDone;
  engine::Ref<engine::Animator> anim;
  // 0 in progress, 1 reached.
  std::vector<std::string> spriteProgressComplete, spriteBackgroundComplete;

  static auto Fields() {
    using engine::Field;
    using C = CellDailyQuest;
    return std::tuple_cat(
        BaseLocalization::Fields(),
        std::tuple{Field("txtDescription", &C::txtDescription), Field("txtProgress", &C::txtProgress),
                   Field("imgIconTarget", &C::imgIconTarget), Field("imgProgress", &C::imgProgress),
                   Field("imgBackground", &C::imgBackground), Field("btnRemove", &C::btnRemove),
                   Field("btnGo", &C::btnGo), Field("btnClaim", &C::btnClaim),
                   Field("btnShowRewardInformation", &C::btnShowRewardInformation), Field("objDone", &C::objDone),
                   Field("anim", &C::anim), Field("spriteProgressComplete", &C::spriteProgressComplete),
                   Field("spriteBackgroundComplete", &C::spriteBackgroundComplete)});
  }

  int difficulty = 0;
  Child* quest = nullptr;
  engine::Ref<PopupAchievement> popupParrent;
  SecuredInt rewardValue;

  void Start() override;
  void Show(Child* step, int slot, PopupAchievement* popup);
  // Buttons and looks by the step's state.
  void OnUIRefresh();
  // The tutorial's look of row 0: reached, with the text "Tutorial".
  void OnTutorial();
  void OnOpen();
  void OnClose();

  void OnClaim();
  void OnRemove();
  void OnGo();
  void OnShowRewardInformation();

 private:
  void SetLook(int k);
  bool wired_ = false;
  std::string descVideoReward_;
};

}  // namespace Morvi::Quest
