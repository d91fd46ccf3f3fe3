#pragma once
// The level scene "Game": it starts the level (when the scene opens, or when the start-booster
// popup replays a level inside the scene), fills the session's queue of pre-level boosters (the
// ones chosen in the start-booster popup, the win-streak gift and the membership gift), and is the
// level's flow: the rule opens the out-of-moves offer and the end-of-level popups and shows the
// in-level notices through the level part's shell, which passes them on to it. It owns the pause panel, the quit
// confirmation, the back key and the application-pause handling.
//
// The board, its assistants and the HUD are the level scene's (GameSceneLevel); the game scene keeps
// it for as long as it lives and hands it what only the level knows how to show.
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "board/session/ILevelShell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/popups/PopupEntry.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/game/CPanel.h"
#include "kit/values/ItemID.h"

class GameSceneLevel;
class PopupPause;

// The popup of a win streak lost, opened before the lose popup; the level goes straight to the
// lose popup while its template is not there.
inline constexpr char kHotStreakLosePopup[] = "Popups/PopupHotStreakWhenLose";
using IHotStreakLosePopup = PopupEntry<kHotStreakLosePopup>;

class GameScene : public BaseScene, public ILevelFlow {
 public:
  static constexpr const char* kSceneName = "Game";

  // ---- scene values ----
  engine::Ref<engine::Button> btnPause;
  engine::Ref<PopupPause> popupPause;
  engine::Ref<engine::Label> txtTapToSkip;
  engine::Ref<engine::Button> btnSkipStory;
  engine::Ref<CPanel> Field;
  engine::Ref<engine::Label> moveTxt, goalTxt;
  engine::Ref<engine::GameObject> objLastMove;
  engine::Ref<engine::Label> txtLastMove;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        BaseScene::Fields(),
        std::tuple{Field("btnPause", &GameScene::btnPause), Field("popupPause", &GameScene::popupPause),
                   Field("txtTapToSkip", &GameScene::txtTapToSkip), Field("btnSkipStory", &GameScene::btnSkipStory),
                   Field("Field", &GameScene::Field), Field("moveTxt", &GameScene::moveTxt),
                   Field("goalTxt", &GameScene::goalTxt), Field("objLastMove", &GameScene::objLastMove),
                   Field("txtLastMove", &GameScene::txtLastMove)});
  }

  // ---- runtime ----
  // Set by the level when it is won: the moves the win took, and whether the goals were met by
  // the level's last move. Both 0/false when a run starts.
  int LastMoveCount = 0;
  bool wonOnLastMove = false;
  bool isPause = false;
  bool isTutShowing = false;
  int OutOfMovesCounter() const { return outOfMovesCounter_; }
  void SetOutOfMovesCounter(int value) { outOfMovesCounter_ = value; }
  // The level part of the scene: board, assistants and HUD, the level's shell. Set by the scene's
  // builder, which makes this scene the part's flow.
  std::unique_ptr<GameSceneLevel> level;

  // The level a run starts: 0 for the player's level (the game's rule), else that number (the
  // window's --level option). Kept across scenes.
  static inline int requestedLevel = 0;
  // The number of the level the next run starts.
  static int LevelToPlay();

  // The next game scene opens the start-booster popup instead of running the level at once.
  static inline bool openSelectOnEnter = false;
  // Leaves the level for the menu; until the game has a menu scene, the game scene opens again
  // on its start-booster popup, after taking a life left pending (as the menu does).
  static void GoMenu();

  static GameScene* Instance();

  // ---- level runs ----
  void OnRunGame();
  void OninitBooster();
  void OnCreateBoosterHotStreak();
  void OnCreateBoosterVip();
  // The win-streak gift by the streak's level; none for any other level.
  static std::vector<ItemID> HotStreakGift(int streakLevel);
  // The membership gift by the continuous losses: boosters, or (empty) three extra moves.
  static std::vector<ItemID> VipGift(int continuousLosses);

  // ---- pause and quit ----
  void OnPause();
  void OnQuitGame();
  void OnApplicationPause(bool paused);
  // The back key, once per frame it is pressed.
  void OnBackKey();
  void ShowSkipStory(std::function<void()> skipAction);
  void OpenPopupGameLose();

  // ---- the level's flow ----
  bool IsTutShowing() const override { return isTutShowing; }
  void SetTutShowing(bool showing) override { isTutShowing = showing; }
  void SetFieldVisible(bool visible, bool immediate) override;
  void ShowLastMoveNoti() override;
  void OnPopupOutOfMove(std::function<void()> onClose) override;
  void OnCreateBoosterStart() override;
  void OnGameWin() override;
  void OnGameLose() override;
  void OnPopupOutOfLife() override;
  void ShowTapToSkip() override;
  void HideTapToSkip() override;
  void HideSkipStory() override;
  bool IsGameReady() const override;
  // The level-start vehicle, the mascot and the story page of the scene (TrainStartGame,
  // BearGameplay, StoryPicView); without them, the shell's defaults.
  void TrainStartGameRun() override;
  bool TrainStartGameIsShow() const override;
  void SetBearState(BearState state) override;
  BearState GetBearState() const override;
  engine::Routine StoryPicShow() override;
  int LevelCount() const override;

  GameScene();
  ~GameScene() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Registers the scene "Game" with the world; `buildLevel` makes the level part (board, HUD).
  static void Register(std::function<std::unique_ptr<GameSceneLevel>()> buildLevel);

 private:
  engine::Routine RunGame();
  engine::Routine LastMoveRoutine();
  bool BoosterRunning() const;
  // A level session runs (the pause button pauses only then).
  bool LevelRunning() const;
  int outOfMovesCounter_ = 0;
  engine::RoutineHandle runRoutine_, lastMoveRoutine_;
  static inline engine::Ref<GameScene> instance_;
};
