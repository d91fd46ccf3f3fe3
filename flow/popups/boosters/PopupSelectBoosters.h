#pragma once
// "Popups/PopupSelectBooster": the entry to every level. It shows the level number and three
// start-booster tiles; a chosen booster leaves the inventory at once (recorded with the spend as
// pending in the player record) and goes back when it is unchosen or when the popup is left in
// any way but Play. Play checks the life of the level being started, marks that life as pending
// and either loads the game scene or replays the level inside it; the chosen boosters travel in
// the game manager's list.
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/Popup.h"
#include "flow/popups/boosters/BoosterStart.h"

class PopupSelectBoosters : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupSelectBooster";

  std::vector<engine::Ref<BoosterStart>> btnBooster;
  engine::Ref<engine::Button> btnPlay, btnHelp, btnClose;
  engine::Ref<engine::Label> number;
  engine::Ref<engine::UIRect> tfToast;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("btnBooster", &PopupSelectBoosters::btnBooster),
                   Field("btnPlay", &PopupSelectBoosters::btnPlay), Field("btnHelp", &PopupSelectBoosters::btnHelp),
                   Field("btnClose", &PopupSelectBoosters::btnClose), Field("number", &PopupSelectBoosters::number),
                   Field("tfToast", &PopupSelectBoosters::tfToast)});
  }

  // The first-use tutorial flags of the three tiles, in tile order.
  static constexpr const char* kTutorialKeys[3] = {"tutorial.booster.start.rocket", "tutorial.booster.start.bomb",
                                                   "tutorial.booster.start.rainbow"};
  // Their feature names, which the tutorial's dialog says.
  static constexpr const char* kFeatureTexts[3] = {"Feature/BoosterRocket", "Feature/BoosterBomb",
                                                   "Feature/BoosterRainbow"};
  // Where the tutorial's fox and speech bubble stand on the dialog canvas.
  static constexpr engine::Vector2 kFoxAt{5.2f, -0.75f}, kBubbleAt{20, 14};

  void OnInitBooster();
  void ResetStateBooster();
  void OnSelectBooster(int id);
  void OnHelp();
  // Closes through the popup base and gives the chosen boosters back.
  void OnClose();
  void OnCloseButton();
  void OnPlay();
  engine::Routine OnNextScene(std::string scene);
  engine::Routine IEWaitReloadGame(int levelNext);

  void Start() override;

 private:
  void Refund();
  void OnCloseEvent();
  bool InGameScene() const;
  std::string Location() const;
  bool TutorialRunning() const;
  // Takes away the hand and the fox's dialog of a tutorial this popup showed.
  void EndTutorialShow();
  bool tutorialShown_ = false;
};
