#pragma once
// What the level reaches of the game above the board while it runs: the game scene (its field
// panel, popups, banners and notices, goal panel, booster bar, praise banner, tweens), the
// level-start animation and the mascot, the tutorial spotlight, the story picture, the game
// manager's level count, and the analytics reports of a level's end.
//
// The game scene implements this interface and hands itself to ILevelShell::Use once, when it is
// built; until then (headless runs, board tests) the level talks to the stand-in, whose
// operations are the defaults below: the out-of-moves offer closes at once without a purchase,
// the goal panel makes the goals' counters without showing them, the analytics reports go through the
// analytics gateway, the mascot's state is only kept, and everything else does nothing.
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

class ILevelShell {
 public:
  virtual ~ILevelShell() = default;

  // The shell in use: the one handed to Use, else the stand-in.
  static ILevelShell& Get();
  // Makes `shell` the shell in use (null: the stand-in again). The scene calls it when it is
  // built, and with null when it goes away.
  static void Use(ILevelShell* shell);
  // The shell handed to Use, or null.
  static ILevelShell* Current();

  // The item logs of the running level, read by the end-of-level popups: the boosters used and
  // the bomb mixes prepared, and the bombs created by matches. Emptied when a level run starts.
  std::vector<ItemID> achievedItemList;
  std::vector<ItemID> createItemList;

  // ---- the game scene ----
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

  // ---- level-start animation, mascot, tutorial spotlight, story ----
  virtual void TrainStartGameRun() {}
  // The level-start animation is still showing.
  virtual bool TrainStartGameIsShow() const { return false; }
  // The mascot; the stand-in keeps the state.
  virtual void SetBearState(BearState state) { bearState = state; }
  virtual BearState GetBearState() const { return bearState; }
  // Clears the spotlight's registered items; nothing waits for the player.
  virtual void UIFocusInit();
  // The level plays its tutorial script (the headless level runs of the bots do not).
  virtual bool PlaysTutorials() const { return true; }
  // Lowers the spotlight's transparent block (the level does not play its script).
  virtual void HideTransparentBlock();
  // Shows the level's story picture after a win and waits until it is dismissed.
  virtual engine::Routine StoryPicShow();

  // ---- goal panel, booster bar, praise, tweens ----
  // Fills the panel with the goals' counters; the stand-in makes the counters, subscribes them to
  // their goals and shows their starting values, without a panel to put them in. Hiding destroys
  // them; the refresh asks every goal to refresh its counters.
  virtual void ShowTargetPanel();
  virtual void HideTargetPanel();
  virtual void ForceUpdateCounters();
  // Shows the in-level booster bar.
  virtual void ShowBoosterPanel() {}
  // The praise banner: shows a word ("Great") after a big move.
  virtual void FeedbackPlay(const std::string& /*word*/) {}
  // Clears the tween helper's running tweens.
  virtual void ClearTweens() {}

  // ---- game manager ----
  // The game manager has finished its initialisation (level selection waits for it).
  virtual bool IsGameReady() const { return true; }
  // The number of levels the game offers; below 0: the number of designs of the level set in use.
  virtual int LevelCount() const { return -1; }

  // ---- analytics ----
  // The end of a level; the stand-in reports "storyMode" through the analytics gateway.
  virtual void ReportStoryMode(const StoryModeReport& report);
  // A won level; the stand-in logs "level_up".
  virtual void ReportLevelUp(const std::string& level);

 private:
  bool tutShowing_ = false;
  BearState bearState = BearState::binhthuong;
};
