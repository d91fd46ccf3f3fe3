#pragma once
// "Popups/PopupLose": takes the pending life when it starts (exactly once per lost level), offers
// Retry, which reopens the start-booster popup of the same level (or the out-of-life path), and
// Menu. Both go through an interstitial when one is due.
#include <string>
#include <tuple>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "flow/popups/endgame/BasePopupEndGame.h"

class PopupGameLose : public BasePopupEndGame {
 public:
  static constexpr const char* kTemplate = "Popups/PopupLose";

  engine::Ref<engine::Button> btnButtonContinue;
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  std::string strAnim = "close";
  engine::Ref<engine::Label> txtLevel;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        BasePopupEndGame::Fields(),
        std::tuple{Field("btnButtonContinue", &PopupGameLose::btnButtonContinue),
                   Field("skeletonGraphic", &PopupGameLose::skeletonGraphic), Field("strAnim", &PopupGameLose::strAnim),
                   Field("txtLevel", &PopupGameLose::txtLevel)});
  }

  void Start() override;
  void OnRetry();
  void GoMenu();
  engine::Routine OnQuestComplete() override;

 private:
  engine::Routine Closing();
};
