#pragma once
// The win streak's information popup ("Popups/PopupHotStreak"), opened from the menu's streak
// button: the streak bar filling to the counter's rate with the effect of the level reached, the
// countdown of the running period (the popup closes at the second the period ends), a help page
// and Continue, which starts the next level.
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/Popup.h"
#include "flow/popups/RetentionPopups.h"
#include "kit/values/ItemID.h"

class PopupHotStreak : public Popup, public IHotStreakPopup {
 public:
  // One booster icon slot of a streak panel.
  struct ItemReward {
    ItemID itemID = ItemID::None;
    engine::Ref<engine::Image> imgIcon;
  };

  engine::Ref<engine::Image> imgFillStreak;
  engine::Ref<engine::Label> txtTimer, txtNote;
  engine::Ref<engine::UIRect> rtfMask;
  engine::Ref<engine::GameObject> objFx;
  std::vector<engine::Ref<engine::SkeletonAnimation>> fxLevels;  // one per streak level
  std::string animFxIdle = "idle", animFxRun = "run";
  engine::Ref<engine::Button> btnClose, btnContinue, btnHelp;
  engine::Ref<engine::Transform> tfNote, tfNoteEffect;

  static auto Fields() {
    using engine::Field;
    using P = PopupHotStreak;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("imgFillStreak", &P::imgFillStreak), Field("txtTimer", &P::txtTimer),
                   Field("txtNote", &P::txtNote), Field("rtfMask", &P::rtfMask), Field("objFx", &P::objFx),
                   Field("fxLevels", &P::fxLevels), Field("animFxIdle", &P::animFxIdle),
                   Field("animFxRun", &P::animFxRun), Field("btnClose", &P::btnClose),
                   Field("btnContinue", &P::btnContinue), Field("btnHelp", &P::btnHelp), Field("tfNote", &P::tfNote),
                   Field("tfNoteEffect", &P::tfNoteEffect)});
  }

  void Start() override;
  void OnDestroy() override;

  // Each second: closes when no period runs, else shows the time left.
  void ShowTime(std::int64_t nowSeconds);
  void OnClose();
  void OnContinue();

 private:
  engine::Routine ShowFillStreak();
  int secondListener_ = -1;
  float maskHeight_ = 0;
};
