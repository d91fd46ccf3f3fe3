/*
 * Holds what the win and lose popups share: the ad count, the level report and the rating prompt.
 * Start counts the popup for ads and launches OnQuestComplete, which waits until the subclass sets
 * isCanShowNotification. The subclass raises OnSubPopupCallback itself, after this Start has added
 * the listener. Ways out of the popup pass through ShowAdsThen, which puts a due ad before the
 * next step.
 */
#include "flow/popups/endgame/BasePopupEndGame.h"

#include <algorithm>

#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/endgame/PopupRate.h"
#include "flow/scenes/game/GameScene.h"
#include "flow/services/AdService.h"
#include "flow/services/RetentionService.h"
#include "kit/GameConfig.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"

int BasePopupEndGame::PlayerLevel() const {
  const CurrentUser* user = CurrentUser::main();
  return user ? user->level() : 1;
}

void BasePopupEndGame::Start() {
  Popup::Start();
  if (GameScene* scene = GameScene::Instance()) scene->SetOutOfMovesCounter(0);
  // Each call adds to the count, so this Start has to run once per end popup.
  isCanShowAds = AdService::Get().CountEndPopupAndCheckDue(PlayerLevel());
  engine::Ref<BasePopupEndGame> self = this;
  if (btnButtonMenu.IsPresent())
    btnButtonMenu->onClick.AddListener([self] {
      if (BasePopupEndGame* p = self.get()) p->OnMenu();
    });
  StartCoroutine(OnQuestComplete(), "OnQuestComplete");
  OnSubPopupCallback.Add([self](bool win) {
    if (BasePopupEndGame* p = self.get()) p->OnShowSubPopup(win);
  });
}

engine::Routine BasePopupEndGame::OnQuestComplete() {
  // A subclass that never sets the flag sends no report.
  co_await engine::Until([this] { return isCanShowNotification; });
  // The level's item logs go to the daily quests and achievements, with what the popup adds.
  LevelEndReport report;
  report.level = PlayerLevel();
  if (const SessionInfo* session = SessionInfo::current.get()) {
    report.level = session->level();
    report.achievedItemList = session->achievedItemList;
    report.createItemList = session->createItemList;
  }
  // Counts ids from 2 to 10 inclusive: a list of 1, 2, 10 and 11 gives 2.
  boostersUsed = int(std::count_if(report.achievedItemList.begin(), report.achievedItemList.end(),
                                   [](ItemID id) { return int(id) >= 2 && int(id) <= 10; }));
  // Comes after the shared values, so a subclass can add to them or replace them before the report
  // is sent.
  FillLevelEndReport(report);
  RetentionService::Get().OnLevelEnd(report);
}

void BasePopupEndGame::OnShowSubPopup(bool isGameWin) {
  if (isGameWin) CheckRate();
}

void BasePopupEndGame::CheckRate() {
  if (!ProfileManager::userProfile || ProfileManager::userProfile->IsRated()) return;
  const auto& levels = GameConfig::levelsShowRating;
  if (std::find(levels.begin(), levels.end(), PlayerLevel()) == levels.end()) return;
  if (GameScene* scene = GameScene::Instance()) scene->OpenPopup<PopupRate>();
}

void BasePopupEndGame::ShowAdsThen(std::function<void()> next) {
  if (!isCanShowAds) {
    if (next) next();
    return;
  }
  // Cleared before the ad is requested, so one popup shows at most one; a later call runs its next
  // step at once.
  isCanShowAds = false;
  AdService& ads = AdService::Get();
  ads.CountLevel = 0;
  ads.ShowInterstitial(std::move(next));
}

void BasePopupEndGame::OnMenu() {
  AudioAssistant::Shot("UIButton");
  if (btnButtonMenu.IsPresent()) btnButtonMenu->interactable = false;
  ShowAdsThen([] { GameScene::GoMenu(); });
}
