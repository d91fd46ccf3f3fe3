#pragma once
// The level rule: the live object that runs a level's mode machine. The session emits it from
// the design's rule template and starts it with Run. Its session routine builds the board, steps
// through the modes until the level is won or lost, books the end of the level and removes the
// board.
//
// Every mode runs as one pipeline of three steps: PreSessionModes (the base), SessionModes (the
// rule's own, virtual) and PostSessionModes (the base). A step changes the mode by yielding it:
//
//   co_yield PlayingMode::Gravity;
//
// The pipeline is dropped at that yield (nothing after it runs) and the pipeline of the new mode
// starts in the same frame. Anything else a step yields (NA included) waits one frame; waits
// (co_await Seconds ...) work as in any routine.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "board/contents/ItemColor.h"
#include "board/contents/Reaction.h"
#include "board/session/PlayingMode.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "kit/content/ILiveContent.h"
#include "kit/content/Project.h"
#include "kit/time/DateTime.h"
#include "kit/time/WaitWithDelay.h"
#include "kit/values/Side.h"

class CompleteBonus;
enum class BearState : int;

// A praise word of the rule template: its points and the sound played with it.
struct ScoreBonus {
  std::string name;
  int score = 1;
  std::string clip;

  static auto Fields() {
    return std::tuple{engine::Field("name", &ScoreBonus::name), engine::Field("score", &ScoreBonus::score),
                      engine::Field("clip", &ScoreBonus::clip)};
  }
};

class LevelRule : public ILiveContent {
 public:
  // The passes of the session's start colours.
  enum class GenerationType : int { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

  // One queued reaction of the current move: the routine of a reaction, or of a provider's turn.
  class Reactor {
   public:
    // Makes the reaction's routine.
    std::function<engine::Routine()> provider;
    // The reaction, or none for a provider's turn.
    std::shared_ptr<Reaction> reaction;
    // The routine to run, made when the reactor is made.
    engine::Routine logic;

    Reactor(std::function<engine::Routine()> provider, std::shared_ptr<Reaction> reaction);
    // A fresh routine from the provider.
    void Reset();

    // The reactors of one kind: the suitable reactions sharing a bit with `type`, in the order of
    // the rule's reactions; then, for Move, one turn of every provider the session registered.
    static std::vector<std::shared_ptr<Reactor>> GenerateRectionList(LevelRule* rules, ReactionType type);
  };

  // ---- template settings and state ----
  // Moves the out-of-moves offer sells; the offer is made only while it is above 0.
  int movesOfferCount = 5;
  // Board-change counter: raised for every resolved tap, mix and board-hitting booster.
  int matchDate = 0;
  // matchDate when Matching began.
  int startMatchingDate = 0;
  // Set the first time every goal was found complete.
  bool targetIsReached = false;
  // Until no generator stands on an empty slot and no chip is falling.
  WaitWithDelay waitGravityIsFalling;
  // Until no UI panel animation runs.
  WaitWithDelay waitTargetChecking;
  // The praise words.
  std::vector<ScoreBonus> scoreBonus;
  // Current mode; NA before the session routine starts and after it ends.
  PlayingMode mode = PlayingMode::NA;
  // Taps are refused while set.
  bool disableClick = false;
  // Moves used in this level.
  int usedMoveVrome = 0;
  // The moves left when every goal was met (before the end bonus spends them); -1 before.
  int movesLeftAtTarget = -1;
  // The five-moves banner was shown in this level.
  bool isPlayWarningSound = false;
  // Set while the end bonus runs: Reaction mode runs no reactions.
  bool skipReaction = false;
  // A tutorial step waits for the use of a booster: boosters chosen while the script shows run
  // (otherwise they wait until it ends).
  bool runBoostersWhileTutorial = false;
  // Period of the purge of dead gravity lockers, and the time since the last one.
  float checkGravityLockersTime = 3;
  float curTime = 0;
  // One instance of every reaction kind, by priority.
  std::vector<std::shared_ptr<Reaction>> reactions;
  // The reactions still to run in this move.
  std::vector<std::shared_ptr<Reactor>> reactors;
  // The moves count down to which move reactions have been queued.
  int eachMoveReaction = -1;
  // Play-time stamps for analytics.
  DateTime startVromeTime, endVromeTime, startTazletTime, endTazletTime;
  // Moves the tap rule last counted.
  static inline int CanMovesCount = 0;
  // matchDate as it was when the last Gravity settled.
  int matchDateMemory = -1;
  // The score at the last praise check.
  int prevScore = 0;
  // The end-of-level bonus, emitted on first use.
  engine::Ref<CompleteBonus> bonus;

  static auto Fields() {
    return std::tuple{engine::Field("movesOfferCount", &LevelRule::movesOfferCount),
                      engine::Field("scoreBonus", &LevelRule::scoreBonus)};
  }

  LevelRule();

  // ---- operations of the rule kind ----
  // The base answers as a rule that knows no taps: no input, always a move, never a ready match,
  // no say in the start colours.
  // The rule's middle step of a mode; the base yields nothing.
  virtual engine::Routine SessionModes(PlayingMode mode);
  // One frame's touch (a world point); called every frame by the input routine. IsOverUI is
  // only looked up while the pointer is down (false otherwise).
  virtual void Control(bool isBegan, bool isPress, bool IsOverUI, engine::Vector2 point);
  // The player has at least one move. The base rule knows no moves.
  virtual bool IsThereAnyMoves();
  // The board holds a ready-made match.
  virtual bool IsThereAnySolutions();
  // Hints.
  virtual void ShowHelpers() {}
  virtual void ShowSuggestion() {}
  virtual void HideSuggestion() {}
  // Called once at session start.
  virtual void GetCombinationsByLevel() {}
  virtual void GetBombMixesByLevel() {}
  // Start colours for a slot, given candidate colours and the neighbours' colours by side; none
  // for a pass the rule does not take part in (the base takes part in none).
  virtual std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors,
                                                                const std::map<Side, ItemColor>& nears,
                                                                GenerationType type);
  virtual void Serialize(pugi::xml_node /*xml*/) {}
  virtual void Deserialize(pugi::xml_node /*xml*/) {}
  // Hides the highlight of touching bombs; the end bonus asks for it when it begins.
  virtual void HideBombSuggestion() {}

  // ---- the session ----
  // Starts the session routine and the input routine.
  void Run();
  // `mode`, except in Booster mode while the booster runner asks for another mode.
  PlayingMode GetMode() const;
  // Accepted only in Wait: sets the mode and announces it; ignored in every other mode. The Wait
  // loop switches to it at its next check.
  void SetMode(PlayingMode newMode);
  // Only in Wait: the level is won / lost at the Wait loop's next check (no event).
  void Complete();
  void Fail();
  // Reorders the shuffle-able chips (up to 100 tries) until the board has a move and no ready
  // match; when no order has one, one chip takes a neighbour's colour. True on success. With
  // `immediate` the chips jump to their new slots, else they travel there.
  bool Shuffle(bool immediate);
  // The praise after a move, by the points gained since the last one.
  void ShowComboSound();
  // The one-time move adjustment at level start by the player's recent results.
  void ModifyMoveCountByUserLevel();
  // The out-of-moves offer: opens it and waits until it closes.
  engine::Routine NoMoreMoves();
  // The four texts of the out-of-moves offer.
  engine::Routine RequriedLocalizationKeys();

  // Every frame: the purge of dead gravity lockers.
  void Update() override;

  // The praise word for the points of one move; empty below 2000.
  static std::string ComboWord(int points);

 protected:
  // The in-level mascot's state (kept by the rule while the level has no mascot).
  void SetMascot(BearState state);
  BearState Mascot() const;

  engine::Routine _Session();
  // The three steps of a mode, run one after another.
  engine::Routine SessionPipeline(PlayingMode mode);
  engine::Routine PreSessionModes(PlayingMode mode);
  engine::Routine PostSessionModes(PlayingMode mode);
  // Runs a part of a step (co_await Step(Part())) so that a mode it yields ends the pipeline too;
  // a part awaited plainly only waits a frame for each value it yields.
  engine::Routine::Awaiter Step(engine::Routine routine);

 private:
  engine::Routine WaitLoop();
  engine::Routine ReactorQueue();
  engine::Routine BonusStep();
  engine::Routine LevelWon();
  engine::Routine LevelLost();
  engine::Routine BoosterStep();
  // Hands every value a step yields to the session routine: a mode other than NA ends the
  // pipeline and names the next mode.
  bool OnStepYield(const std::any& value);
  // After a shuffle that found no move: repaints one chip so that a move exists.
  bool MakeAMove();
  // Play times, in whole seconds from their start stamps (0 without a start).
  void StampPlayTimes(int& vrome, int& tazlet);

  // The mode the running pipeline named; none while it runs or when it ended without one.
  std::optional<PlayingMode> nextMode;
  // The running pipeline reached its end without naming a mode.
  bool pipelineEnded = false;
};
