#pragma once
// Base of the win and lose popups: the interstitial cadence (each end popup counts; one is due at
// player level 6 or more once the count reaches the remote "level_show_inter"), the Menu button,
// the level's quest and achievement counts once the subclass allows them, and the rating prompt
// after a win at the levels that ask for it.
#include <functional>
#include <tuple>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "flow/popups/Popup.h"
#include "flow/services/RetentionService.h"
#include "kit/content/Event.h"

class BasePopupEndGame : public Popup {
 public:
  engine::Ref<engine::Button> btnButtonMenu;
  bool isCanShowAds = false;
  bool isCanShowNotification = false;
  // Raised by the subclass when its sub-popups may show (true for a win).
  Event<bool> OnSubPopupCallback;

  // What the level's counting handed to the quests and achievements (kept for the report).
  int boostersUsed = 0;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("btnButtonMenu", &BasePopupEndGame::btnButtonMenu)});
  }

  void Start() override;
  virtual engine::Routine OnQuestComplete();
  // What the popup adds to the level's report (a win: stars, score, moves).
  virtual void FillLevelEndReport(LevelEndReport& /*report*/) {}
  void OnShowSubPopup(bool isGameWin);
  void CheckRate();
  void OnMenu();
  // Shows an interstitial when one is due (then the cadence starts again) and runs `next` when it
  // has closed, at once when none is due or loaded.
  void ShowAdsThen(std::function<void()> next);

 protected:
  int PlayerLevel() const;
};
