#pragma once
// What the level rule reaches of the layers above the board while it runs a level: the game
// scene and its popups, the game manager's switches, the camera, the level-start animation and
// the mascot, the tutorial spotlight, the story picture, the goal panel, the booster runner and
// bar, the praise banner, the tween helper and the analytics reports. The layer that owns each
// thing sets its hook; while a hook is empty the rule uses a stand-in in its place: the popups
// and end-of-level flows are recorded in `calls`, the out-of-moves offer is declined at once (it
// closes without a purchase), the goal panel makes its counters without showing them, the
// analytics reports go to the analytics service, and everything else does nothing.
//
// Reset() empties every hook and `calls` and clears the switches.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/session/PlayingMode.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "kit/values/EnumText.h"

class IBooster;
class LevelRule;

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

struct LevelRuleHooks {
  // Calls made to the recording stand-ins, in order ("OnGameWin", "OnPopupOutOfMove", ...).
  static inline std::vector<std::string> calls;

  // ---- game scene ----
  // A level tutorial script is showing: no booster mode, no hints.
  static inline bool isTutShowing = false;
  // Shows or hides the board's panel (animated, or at once).
  static inline std::function<void(bool visible, bool immediate)> setFieldVisible;
  // The last-moves banner for 3 s.
  static inline std::function<void()> ShowLastMoveNoti;
  // Opens the out-of-moves offer; `onClose` runs when it closes. Buying adds moves to the session
  // (and may choose start boosters); closing without buying adds nothing.
  static inline std::function<void(std::function<void()> onClose)> OnPopupOutOfMove;
  // Turns the start boosters chosen in the offer into queued boosters of the session.
  static inline std::function<void()> OnCreateBoosterStart;
  // The end-of-level flows: the win popup, and the lose popup (after the streak-lost one).
  static inline std::function<void()> OnGameWin;
  static inline std::function<void()> OnGameLose;
  // The tap-to-skip hint of the end bonus, and the story picture's skip button.
  static inline std::function<void()> ShowTapToSkip;
  static inline std::function<void()> HideTapToSkip;
  static inline std::function<void()> HideSkipStory;
  // While set, a press speeds the game up three times (the game manager's switch).
  static inline bool canTapToSkip = false;

  // ---- camera ----
  // A slide of the camera is running.
  static inline std::function<bool()> cameraAnimating;
  // Slides the board out of view.
  static inline std::function<engine::Routine()> HideFieldRoutine;

  // ---- level-start animation, mascot, tutorial spotlight, story ----
  static inline std::function<void()> TrainStartGameRun;
  // The level-start animation is still showing.
  static inline std::function<bool()> TrainStartGameIsShow;
  // The mascot; without a mascot its state is kept in `bearState`.
  static inline BearState bearState = BearState::binhthuong;
  static inline std::function<void(BearState)> SetBearState;
  static inline std::function<BearState()> GetBearState;
  // Clears the spotlight's registered items; hides its transparent blocking panel.
  static inline std::function<void()> UIFocusInit;
  static inline std::function<void()> HideTransparentBlock;
  // Shows the level's story picture after a win and waits until it is dismissed.
  static inline std::function<engine::Routine()> StoryPicShow;

  // ---- goal panel ----
  // Fills the panel with the goals' counters; the stand-in makes the counters, subscribes them to
  // their goals and shows their starting values, without a panel to put them in. Hiding destroys
  // them; the refresh asks every goal to refresh its counters.
  static inline std::function<void()> ShowTargetPanel;
  static inline std::function<void()> HideTargetPanel;
  static inline std::function<void()> ForceUpdateCounters;

  // ---- boosters, praise, tweens, input ----
  // Finds the in-level booster bar and shows it.
  static inline std::function<void()> ShowBoosterPanel;
  // Runs one queued booster to its end. Without a runner the queue is dropped unrun.
  static inline std::function<engine::Routine(const engine::Ref<IBooster>& booster)> RunBooster;
  // The mode a running booster asks the rule to report while the rule is in Booster mode.
  static inline std::function<std::optional<PlayingMode>()> boosterMode;
  // The praise banner: shows a word ("Great") after a big move.
  static inline std::function<void(const std::string& word)> FeedbackPlay;
  // Clears the tween helper's running tweens.
  static inline std::function<void()> ClearTweens;
  // Starts the input routine that hands the touches to the rule every frame.
  static inline std::function<void(LevelRule* rule)> StartControl;

  // ---- analytics ----
  // The end of a level ("win" or "lose").
  static inline std::function<void(const std::string& level, const std::string& usedMoveVrome,
                                   const std::string& usedMoveTazlet, const std::string& score,
                                   const std::string& status, const std::string& firstWinCount, int winstreakBoosters,
                                   int vromePlayTime, int tazletPlayTime)>
      storyMode;
  // A won level.
  static inline std::function<void(const std::string& level)> level_up;

  // Every hook empty, `calls` emptied, the switches cleared.
  static void Reset();
};
