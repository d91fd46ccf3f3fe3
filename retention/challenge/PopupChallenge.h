#pragma once
// The challenge hub ("Popups/PopupChallenge"), the menu's entry to the daily quests, the
// achievements and the puzzle collection: one tile each with its title, a lock text below the
// feature's unlock level, a badge of what can be claimed, the daily-quest countdown and a Go
// button that closes the hub and opens the feature's popup (the first Go only).
#include <string>
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"
#include "flow/popups/RetentionPopups.h"

class PopupChallenge : public Popup, public IChallengePopup {
 public:
  struct QuestUI {
    engine::Ref<engine::GameObject> objTab, objLock, objNote;
    engine::Ref<engine::Label> txtLock, txtTitle, txtTime, txtNote, txtGo;
    engine::Ref<engine::Button> btnGo;

    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("objTab", &QuestUI::objTab),     Field("objLock", &QuestUI::objLock),
                        Field("objNote", &QuestUI::objNote),   Field("txtLock", &QuestUI::txtLock),
                        Field("txtTitle", &QuestUI::txtTitle), Field("txtTime", &QuestUI::txtTime),
                        Field("txtNote", &QuestUI::txtNote),   Field("txtGo", &QuestUI::txtGo),
                        Field("btnGo", &QuestUI::btnGo)};
    }
  };

  QuestUI quest, achievement, puzzle;
  engine::Ref<engine::Button> btnClose;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("quest", &PopupChallenge::quest), Field("achievement", &PopupChallenge::achievement),
                   Field("puzzle", &PopupChallenge::puzzle), Field("btnClose", &PopupChallenge::btnClose)});
  }

  bool isGoing = false;

  void Start() override;
  void OnDestroy() override;

  void GoQuest();
  void GoAchievement();
  void GoPuzzle();

  // "Complete_Level_X" with the level before `unlockLevel`.
  static std::string LockText(int unlockLevel);

 private:
  void FillQuest();
  void FillAchievement();
  void FillPuzzle();
  // Closes the hub and opens the feature's popup, once.
  template <class T>
  void Go(bool showQuest, bool setShowQuest);
  int secondListener_ = -1;
};
