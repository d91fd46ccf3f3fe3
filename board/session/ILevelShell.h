#pragma once
// What the level reaches of the game above the board while it runs, in two parts.
//
// ILevelFlow is the game scene as the level sees it: its popups, banners and notices, the board's
// field panel, the tutorial flag, the level-start animation, the mascot, the story picture, and the
// game manager's readiness and level count. ILevelShell adds what the level's own scene shows and
// reports: the tutorial spotlight, the goal panel, the praise banner, the tweens and the analytics
// reports of a level's end.
//
// The level gets its shell once, when its scene is built: the level's scene (GameSceneLevel)
// hands itself to the level and session assistants, and the session assistant gives it to every
// session it starts (SessionInfo::shell). In the game, the game scene is the flow the level's
// scene passes the flow's operations on to. A session started without a shell (board tests)
// talks to a stand-in of its own, whose operations are the defaults below: the out-of-moves offer
// closes at once without a purchase, the goal panel makes the goals' counters without showing
// them, the analytics reports go through the analytics gateway, the mascot's state and the
// tutorial flag are only kept, and everything else does nothing.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"

// The states of the in-level mascot, in the order of its animations.
enum class BearState : int {
  binhthuong = 0,
  buon1_1 = 1,
  buon1_2 = 2,
  buon1_3 = 3,
  chienthang1_1 = 4,
  chienthang1_2 = 5,
  ngacnhien = 6,
  ngacnhien2 = 7,
  ngacnhien3 = 8,
  thua1_1 = 9,
  thua1_2 = 10,
};

template <>
struct engine::EnumNames<BearState> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, BearState> names[] = {
      {"binhthuong", BearState::binhthuong},
      {"buon1_1", BearState::buon1_1},
      {"buon1_2", BearState::buon1_2},
      {"buon1_3", BearState::buon1_3},
      {"chienthang1_1", BearState::chienthang1_1},
      {"chienthang1_2", BearState::chienthang1_2},
      {"ngacnhien", BearState::ngacnhien},
      {"ngacnhien2", BearState::ngacnhien2},
      {"ngacnhien3", BearState::ngacnhien3},
      {"thua1_1", BearState::thua1_1},
      {"thua1_2", BearState::thua1_2},
  };
};

// The end of a level as the analytics report "storyMode" carries it.
struct StoryModeReport {
  std::string level;
  std::string usedMoveVrome;
  std::string usedMoveTazlet;
  std::string score;
  std::string status;  // "win" or "lose"
  std::string firstWinCount;
  int winstreakBoosters = 0;
  int vromePlayTime = 0;
  int tazletPlayTime = 0;
};

// The game scene as the level reaches it. The defaults are the level's when it is played alone.
class ILevelFlow {
 public:
  virtual ~ILevelFlow() = default;

  // A level tutorial script is showing: no booster mode, no hints.
  virtual bool IsTutShowing() const { return tutShowing_; }
  // Set by the tutorial script while it shows.
  virtual void SetTutShowing(bool showing) { tutShowing_ = showing; }
  // Shows or hides the board's field panel (animated, or at once).
  virtual void SetFieldVisible(bool /*visible*/, bool /*immediate*/) {}
  // The last-moves banner for 3 s.
  virtual void ShowLastMoveNoti() {}
  // Opens the out-of-moves offer; `onClose` runs when it closes. Buying adds moves to the session
  // (and may choose start boosters); closing without buying adds nothing. The stand-in closes at
  // once.
  virtual void OnPopupOutOfMove(std::function<void()> onClose) {
    if (onClose) onClose();
  }
  // Turns the start boosters chosen in the offer into queued boosters of the session.
  virtual void OnCreateBoosterStart() {}
  // The end-of-level flows: the win popup, and the lose popup (after the streak-lost one).
  virtual void OnGameWin() {}
  virtual void OnGameLose() {}
  // The out-of-lives popup, opened when a level is chosen without a life left.
  virtual void OnPopupOutOfLife() {}
  // The tap-to-skip notice of the end bonus, and the story picture's skip button.
  virtual void ShowTapToSkip() {}
  virtual void HideTapToSkip() {}
  virtual void HideSkipStory() {}
  // The game manager has finished its initialisation (level selection waits for it).
  virtual bool IsGameReady() const { return true; }
  // The number of levels the game offers; below 0: the number of designs of the level set in use.
  virtual int LevelCount() const { return -1; }
  // The level-start animation (the vehicle), and whether it is still showing.
  virtual void TrainStartGameRun() {}
  virtual bool TrainStartGameIsShow() const { return false; }
  // The mascot; the stand-in keeps the state.
  virtual void SetBearState(BearState state) { bearState_ = state; }
  virtual BearState GetBearState() const { return bearState_; }
  // Shows the level's story picture after a win and waits until it is dismissed.
  virtual engine::Routine StoryPicShow();

 private:
  bool tutShowing_ = false;
  BearState bearState_ = BearState::binhthuong;
};

// Everything the level reaches above the board: the game scene's flow, and what the level's own
// scene shows and reports.
class ILevelShell : public ILevelFlow {
 public:
  // ---- tutorial spotlight ----
  // Clears the spotlight's registered items; nothing waits for the player.
  virtual void UIFocusInit();
  // The level plays its tutorial script (the headless level runs of the bots do not).
  virtual bool PlaysTutorials() const { return true; }
  // Lowers the spotlight's transparent block (the level does not play its script).
  virtual void HideTransparentBlock();
  // ---- goal panel, praise, tweens ----
  // Fills the panel with the goals' counters; the stand-in makes the counters, subscribes them to
  // their goals and shows their starting values, without a panel to put them in. Hiding destroys
  // them; the refresh asks every goal to refresh its counters.
  virtual void ShowTargetPanel();
  virtual void HideTargetPanel();
  virtual void ForceUpdateCounters();
  // The praise banner: shows a word ("Great") after a big move.
  virtual void FeedbackPlay(const std::string& /*word*/) {}
  // Clears the tween helper's running tweens.
  virtual void ClearTweens() {}

  // ---- analytics ----
  // The end of a level; the stand-in reports "storyMode" through the analytics gateway.
  virtual void ReportStoryMode(const StoryModeReport& report);
  // A won level; the stand-in logs "level_up".
  virtual void ReportLevelUp(const std::string& level);
};
