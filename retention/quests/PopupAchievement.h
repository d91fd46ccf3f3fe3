#pragma once
// The quests popup ("Popups/PopupAchievement"): the daily quests (three fixed rows, one per slot,
// and the countdown to the next reset) and the achievements (a list, reached ones first) on two
// tabs, each tab with a badge of the goals to claim. Rows claim a reached goal through the
// reward-claim popup (which offers to double it by a video), lead to where a goal advances (Go),
// swap a daily quest once and list a daily quest's reward.
//
// It also runs the in-popup steps of the daily-quest and achievement explanations, whose stages
// are the plain preferences "tutorial.dailyquest" and "tutorial.achievement" (the menu stores
// stage 1 when the feature opens): the step's element is lifted above the popup's tutorial
// panel and the scene's hand points at it.
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "flow/popups/Popup.h"
#include "flow/popups/RetentionPopups.h"
#include "retention/achievements/Achievement.h"
#include "retention/achievements/CellAchievement.h"
#include "retention/quests/CellDailyQuest.h"

class PopupAchievement : public Popup, public IAchievementPopup, public engine::ScrollViewDataSource {
 public:
  static constexpr const char* kTutorialDailyQuest = ::kTutorialDailyQuest;
  static constexpr const char* kTutorialAchievement = ::kTutorialAchievement;
  static constexpr float kRowHeight = 169;

  // True: opens on the daily-quest tab; false: on the achievements. Kept for the run.
  static inline bool showQuest = false;

  engine::Ref<engine::ScrollView> scroller;
  engine::Ref<Morvi::Quest::CellAchievement> cellTemplate;
  engine::Ref<engine::GameObject> objMessageAchievement, objMessageDailyQuest;
  engine::Ref<engine::Label> txtMessageAchievement, txtMessageDailyQuest, txtTime;
  std::vector<engine::Ref<Morvi::Quest::CellDailyQuest>> cell;
  engine::Ref<engine::Button> btnClose, btnDailyQuest, btnAchievement;
  // 0 the daily-quest page, 1 the achievement page.
  std::vector<engine::Ref<engine::GameObject>> objs;
  // Tab looks: 0 unselected, 1 selected; the tab images: 0 daily quests, 1 achievements.
  std::vector<std::string> spriteActive;
  std::vector<engine::Ref<engine::Image>> imgActive;
  engine::Ref<engine::Transform> tfContentDailyQuest, tfButtonRemove, tfButtonClaim, tfButtonGo;
  engine::Ref<engine::GameObject> objDontClick;
  // The explanation's dim panel and its tap-to-continue note.
  engine::Ref<engine::GameObject> objTutorialPanel, objTutorialNote;

  static auto Fields() {
    using engine::Field;
    using P = PopupAchievement;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("scroller", &P::scroller), Field("cellTemplate", &P::cellTemplate),
                   Field("objMessageAchievement", &P::objMessageAchievement),
                   Field("objMessageDailyQuest", &P::objMessageDailyQuest),
                   Field("txtMessageAchievement", &P::txtMessageAchievement),
                   Field("txtMessageDailyQuest", &P::txtMessageDailyQuest), Field("txtTime", &P::txtTime),
                   Field("cell", &P::cell), Field("btnClose", &P::btnClose), Field("btnDailyQuest", &P::btnDailyQuest),
                   Field("btnAchievement", &P::btnAchievement), Field("objs", &P::objs),
                   Field("spriteActive", &P::spriteActive), Field("imgActive", &P::imgActive)},
        std::tuple{Field("tfContentDailyQuest", &P::tfContentDailyQuest), Field("tfButtonRemove", &P::tfButtonRemove),
                   Field("tfButtonClaim", &P::tfButtonClaim), Field("tfButtonGo", &P::tfButtonGo),
                   Field("objDontClick", &P::objDontClick), Field("objTutorialPanel", &P::objTutorialPanel),
                   Field("objTutorialNote", &P::objTutorialNote)});
  }

  // ---- run-time state ----
  std::vector<Morvi::Quest::Achievement*> _data;
  bool isAchievement = false;
  bool isInit = false;
  bool showDailyCellAnim = true;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnShowQuest();
  void OnShowDailyQuest();
  void OnClickAchievement();
  void OnShowAchievement();
  void OnShowMessage();
  void FillDailyRows();
  void RefreshAchievementData();
  void OnClose();

  // ---- the list ----
  int GetNumberOfCells(engine::ScrollView& view) override;
  float GetCellViewSize(engine::ScrollView& view, int dataIndex) override;
  engine::GameObject* GetCellView(engine::ScrollView& view, int dataIndex) override;
  Morvi::Quest::CellAchievement* Row(int dataIndex) const;

  // ---- the explanations ----
  static int TutorialStage(const char* key);
  static void SetTutorialStage(const char* key, int stage);
  // What the spotlight lifts now (none when no step shows), and where the hand is.
  engine::Transform* spotlight() const { return spotlight_.get(); }
  engine::Transform* handTarget() const { return hand_.get(); }
  void DailyTutorialNext();                 // stage 1 -> 2 (a touch or the back key)
  void OnDailyClaimed();                    // 2 -> 3
  void OnDailySwapped();                    // 3 -> 4
  bool OnDailyGo();                         // 4 -> 5: true when it ended the explanation
  void OnAchievementClaimed(int numberId);  // 3 -> 4 and the list again
  bool OnAchievementGo();                   // 4 -> 5

  // ---- what the rows ask ----
  // Closes the popup and runs `then` once it has closed (level entry, another popup).
  void CloseThen(std::function<void()> then);
  // The daily-quest tab button as the rows press it (an achievement's Go of kind 1).
  void PressDailyQuestTab();

 private:
  engine::Routine TutorialStart();
  engine::Routine ListOpening();
  engine::Routine DailyOpening();
  engine::Routine Closing();
  void SelectTab(bool achievement);
  void HighLight(engine::Transform* target);
  void UnHighLight();
  void ShowHand(engine::Transform* target);
  void HideHand();
  void EndTutorial(const char* key);

  engine::Ref<engine::Transform> tfFxCache;
  engine::Ref<engine::Transform> spotlight_, hand_;
  engine::Ref<engine::Canvas> lift_;
  int badgeListener_ = -1;
  bool listAttached_ = false;
  bool closingStarted_ = false;
  std::function<void()> afterClose_;
};
