/*
 * Returns the static hook table to its unhooked defaults, one assignment per member, so a member
 * added later needs its own line here.
 */
#include "board/session/LevelRuleHooks.h"

void LevelRuleHooks::Reset() {
  calls.clear();
  isTutShowing = false;
  // Assigning null destroys the stored callable and its captures, so a hook must not call Reset
  // while running.
  setFieldVisible = nullptr;
  ShowLastMoveNoti = nullptr;
  OnPopupOutOfMove = nullptr;
  OnCreateBoosterStart = nullptr;
  OnGameWin = nullptr;
  OnGameLose = nullptr;
  ShowTapToSkip = nullptr;
  HideTapToSkip = nullptr;
  HideSkipStory = nullptr;
  canTapToSkip = false;
  cameraAnimating = nullptr;
  HideFieldRoutine = nullptr;
  TrainStartGameRun = nullptr;
  TrainStartGameIsShow = nullptr;
  // Static state outlives a level; without this the previous mascot state would carry over.
  bearState = BearState::binhthuong;
  SetBearState = nullptr;
  GetBearState = nullptr;
  UIFocusInit = nullptr;
  HideTransparentBlock = nullptr;
  StoryPicShow = nullptr;
  ShowTargetPanel = nullptr;
  HideTargetPanel = nullptr;
  ForceUpdateCounters = nullptr;
  ShowBoosterPanel = nullptr;
  RunBooster = nullptr;
  boosterMode = nullptr;
  FeedbackPlay = nullptr;
  ClearTweens = nullptr;
  StartControl = nullptr;
  storyMode = nullptr;
  level_up = nullptr;
}
