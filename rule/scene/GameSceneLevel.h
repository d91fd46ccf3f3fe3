#pragma once
// The level part of the game scene ("Game", flow's GameScene): the scene a level is played in,
// the same for the window game, the headless runner and the tests. GameScene keeps one for as
// long as it lives; the runner, `morvi --level` and the tests play one alone. It holds the
// template registry, the project settings, the sounds, the pools, the game camera, a canvas with
// the field area, and the level, session, field, control and booster assistants. It
// starts a level from a design, steps frames with a fixed frame time and taps slots through the
// input a player's touch takes (the tap goes in at the slot's screen point).
//
// It holds the level screen's HUD from its template in every face (the goal panel, the praise
// banner, the moves counter, the score gauge, the tweens), so a headless run plays the window's
// game without drawing it. It is the shell (ILevelShell) of the levels it plays; in the game the
// game scene is its flow (SetFlow), which gets the popups and notices. Alone, a won or lost level
// only notes its result (`result`).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/session/ILevelShell.h"
#include "board/session/PlayingMode.h"
#include "engine/Object.h"
#include "kit/values/int2.h"

class LevelRule;
class LevelAssistant;
class SessionAssistant;
class SessionInfo;
namespace engine {
class GameObject;
}

class GameSceneLevel : public ILevelShell {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;

  // The level sets: "Zumbrel" reads "ZumbrelLevels/", "Levels" reads "Levels/".
  static std::optional<std::string> SetFolder(const std::string& set);

  // Builds the scene in the current world; it is the shell of the levels it plays. Template files that do
  // not load are logged and kept in `templateErrors`; the scene is still built from the rest.
  GameSceneLevel();
  ~GameSceneLevel() override;
  GameSceneLevel(const GameSceneLevel&) = delete;
  GameSceneLevel& operator=(const GameSceneLevel&) = delete;

  std::vector<std::string> templateErrors;
  // Why the scene or the level cannot be played; empty when it can.
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }

  // Starts a level from design text (`source` names it in messages); false with a reason in
  // `errors` when it does not load or start.
  bool StartText(const std::string& text, const std::string& source);
  // "ZumbrelLevels/level_" or "Levels/level_" followed by the number, by set name; no set name:
  // the set the level assistant chooses by the remote setting "use_new_game_design".
  bool StartLevel(int number, const std::string& set);

  // The level screen's HUD, built from Templates/HUD/LevelHud in every face of the scene (the
  // headless runner does not draw it, but the praise banner, the moves counter that end-bonus
  // bombs fly from and the goal panel play as they do in the window); null when it does not load.
  engine::GameObject* hud() const;

  // One frame of kFrameTime.
  void Step();
  long frames = 0;

  SessionInfo* session() const;
  LevelRule* rule() const;
  PlayingMode mode() const;
  // The rule takes a tap now: the session is playing, the rule waits for a tap and no tap is
  // being resolved.
  bool ReadyForTap() const;
  // Injects a tap at the screen point of the slot; false when there is no such slot.
  bool Tap(int2 position);

  // The end of the level as the scene shows it until the game's popups exist: empty while the
  // level runs, else "Level complete!", or what ended it: "Out of time" when its time ran out,
  // else "Out of moves".
  std::string result;
  bool won = false;
  // The level plays its tutorial script; off for a level alone (the bots, the tools), on in the
  // game and in the tests of the scripts.
  bool playTutorials = false;

 private:
  void BuildHud();
  void BuildSpotlight();
  engine::GameObject* hud_ = nullptr;
  ILevelFlow* flow_ = nullptr;
  // The assistants this scene is the shell of; they let go of it when the scene goes.
  engine::Ref<SessionAssistant> sessions_;
  engine::Ref<LevelAssistant> levels_;

 public:
  // Drops the level statics (board maps, live list, session, event listeners) and clears the
  // world, templates included, so the next scene starts clean.
  static void ResetWorld();
  // The same, but the templates loaded from files stay for the next level (they are loaded
  // afresh when one of their files changed): what the headless runner does between levels.
  static void ResetWorldKeepingTemplates();
  // What one level leaves behind (board maps, live list, session, event listeners, booster
  // clicks): what the game's next level scene starts without. The profile store and the app
  // clock, kept for the whole run, stay as they are.
  static void ClearBoardStatics();
  // The board statics, the profile store and the app clock: a level alone starts from nothing.
  static void ClearLevelStatics();

  // ---- the level's shell ----
  // The game scene that keeps this level part, given once when it takes the part: the flow's
  // operations (popups, notices, the field panel, the tutorial flag, the level count) go to it,
  // and its levels play their tutorial scripts. Without one the level is alone.
  void SetFlow(ILevelFlow& flow) { flow_ = &flow; }

  bool IsTutShowing() const override { return flow_ ? flow_->IsTutShowing() : ILevelShell::IsTutShowing(); }
  void SetTutShowing(bool showing) override {
    if (flow_) return flow_->SetTutShowing(showing);
    ILevelShell::SetTutShowing(showing);
  }
  void SetFieldVisible(bool visible, bool immediate) override {
    if (flow_) flow_->SetFieldVisible(visible, immediate);
  }
  void ShowLastMoveNoti() override {
    if (flow_) flow_->ShowLastMoveNoti();
  }
  void OnPopupOutOfMove(std::function<void()> onClose) override;
  void OnCreateBoosterStart() override {
    if (flow_) flow_->OnCreateBoosterStart();
  }
  void OnPopupOutOfLife() override {
    if (flow_) flow_->OnPopupOutOfLife();
  }
  void ShowTapToSkip() override {
    if (flow_) flow_->ShowTapToSkip();
  }
  void HideTapToSkip() override {
    if (flow_) flow_->HideTapToSkip();
  }
  void HideSkipStory() override {
    if (flow_) flow_->HideSkipStory();
  }
  bool IsGameReady() const override { return !flow_ || flow_->IsGameReady(); }
  int LevelCount() const override { return flow_ ? flow_->LevelCount() : -1; }
  void TrainStartGameRun() override {
    if (flow_) flow_->TrainStartGameRun();
  }
  bool TrainStartGameIsShow() const override { return flow_ && flow_->TrainStartGameIsShow(); }
  void SetBearState(BearState state) override {
    if (flow_) return flow_->SetBearState(state);
    ILevelShell::SetBearState(state);
  }
  BearState GetBearState() const override { return flow_ ? flow_->GetBearState() : ILevelShell::GetBearState(); }
  engine::Routine StoryPicShow() override { return flow_ ? flow_->StoryPicShow() : ILevelShell::StoryPicShow(); }
  void OnGameWin() override;
  void OnGameLose() override;
  void UIFocusInit() override;
  bool PlaysTutorials() const override { return flow_ || playTutorials; }
  void ShowTargetPanel() override;
  void HideTargetPanel() override;
  void ForceUpdateCounters() override;
  void FeedbackPlay(const std::string& word) override;
  void ClearTweens() override;
};
