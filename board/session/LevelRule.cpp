/*
 * Runs one level, from building its field to removing it, as a state machine over PlayingMode. Run
 * starts _Session, which prepares the board and then starts one SessionPipeline per mode; the
 * first mode a step yields stops that pipeline and becomes the next mode. A changed board goes
 * through Gravity, Shuffle, TargetChecking and ResourceChecking back to Wait, while completed
 * goals lead to Bonus and YouWin. The steps tell a changed or held board by matchDate and
 * ISlotContent::gravityLockers. LevelWon and LevelLost name no mode, which is how the loop ends.
 */
#include "board/session/LevelRule.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/contents/ContentKinds.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "board/goals/CompleteBonus.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/GameState.h"
#include "board/session/IBoosterRunner.h"
#include "board/session/ILevelShell.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/view/GameCamera.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "kit/Utils.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/profile/UserUtils.h"
#include "kit/values/Wrap32.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "online/services/remote/RemoteKey.h"

using engine::Log;

namespace {

constexpr const char* kSessionRoutine = "_Session";
// OnStepYield stops the pipeline by this name, so the pipeline must be started under it.
constexpr const char* kPipelineRoutine = "SessionPipeline";
// Mode switches one frame may take before the session routine lets a frame pass. Only a rule
// whose steps never wait comes near it.
constexpr int kSwitchesPerFrame = 1000;

void StopMusic() {
  if (AudioAssistant::HasMain()) AudioAssistant::main()->PlayMusic("");
}

ILevelShell& Shell() { return SessionInfo::CurrentShell(); }

void ReportStoryMode(int level, int usedMoveVrome, int score, const char* status, int firstWinCount,
                     int winstreakBoosters, int vromePlayTime, int tazletPlayTime) {
  Shell().ReportStoryMode({std::to_string(level), std::to_string(usedMoveVrome), "0", std::to_string(score), status,
                           std::to_string(firstWinCount), winstreakBoosters, vromePlayTime, tazletPlayTime});
}

// Both callers ask after the statistic was updated, so with a user present a first loss is
// reported as 1, not 0.
int FailedCount(int level) {
  const CurrentUser* user = CurrentUser::main();
  if (!user) return 0;
  const User::LevelStatistic* st = user->sessions.Find(level);
  return st ? st->failedCount : 0;
}

// Some chip outside a block may fall now.
bool AnyChipCanFall(SessionInfo& session) {
  if (!session.chipPhysic) return false;
  return ILiveContent::Contains<IChip>([&](IChip* chip) {
    Slot* slot = chip->slot.get();
    if (!slot || !chip->slot.IsPresent() || slot->block.IsPresent()) return false;
    // The physics may answer with no slot or with the chip's own slot; both mean that the chip
    // stays where it is.
    Slot* target = session.chipPhysic->GetFallingSlot(slot);
    return target && target != slot;
  });
}

}  // namespace

// ---- the rule ----

LevelRule::LevelRule()
    : waitGravityIsFalling(
          [] {
            // The board counts as settled when no generator slot is empty, no chip is falling and
            // no content asks to hold the settling. The Gravity mode waits on this before the
            // board is checked for moves.
            return !SlotGenerator::IsAnyGeneratorSlotEmpty() && !IChipPhysic::IsAnyChipFalling() &&
                   !ILiveContent::AnyOfKind<ISlotContent>(kHoldsSettlingKind, [](ISlotContent* c) {
                     return ILiveContent::Cast<IHoldsSettling>(c)->HoldsSettling();
                   });
          },
          0),
      waitTargetChecking([] { return GameState::uiAnimation == 0; }, 0) {}

engine::Routine LevelRule::SessionModes(PlayingMode /*mode*/) { co_return; }

void LevelRule::Control(bool /*isBegan*/, bool /*isPress*/, bool /*IsOverUI*/, engine::Vector2 /*point*/) {}

// With this default and the next one the Shuffle mode leaves the board alone and goes on to
// TargetChecking. A rule with real matches has to answer both from the current board, because
// Shuffle and MakeAMove test each arrangement through them.
bool LevelRule::IsThereAnyMoves() { return true; }

bool LevelRule::IsThereAnySolutions() { return false; }

std::optional<std::vector<ItemColor>> LevelRule::ColorGeneration(const std::vector<ItemColor>& /*colors*/,
                                                                 const std::map<Side, ItemColor>& /*nears*/,
                                                                 GenerationType /*type*/) {
  return std::nullopt;
}

void LevelRule::Run() {
  StartCoroutine(_Session(), kSessionRoutine);
  if (ControlAssistant::HasMain()) ControlAssistant::main()->StartControl(this);
}

// A running booster changes only what is reported here; the field itself stays Booster, so the
// mode machine still knows which pipeline it is in.
PlayingMode LevelRule::GetMode() const {
  if (mode == PlayingMode::Booster)
    if (const IBoosterRunner* runner = IBoosterRunner::Current())
      if (std::optional<PlayingMode> asked = runner->BoosterMode()) return *asked;
  return mode;
}

// A request counts only while the rule reports Wait and is dropped otherwise. It does not switch
// the pipeline itself: WaitLoop sees on its next pass that the mode is no longer Wait and yields
// the new one.
void LevelRule::SetMode(PlayingMode newMode) {
  if (GetMode() != PlayingMode::Wait) return;
  mode = newMode;
  Project::onPlayingModeChanged.Invoke(newMode);
}

// Tests the field rather than GetMode, so a booster that reports Wait cannot let the level end
// under it. Going straight to YouWin passes over TargetChecking and the end bonus.
void LevelRule::Complete() {
  if (mode == PlayingMode::Wait) mode = PlayingMode::YouWin;
}

void LevelRule::Fail() {
  if (mode == PlayingMode::Wait) mode = PlayingMode::YouLose;
}

// Drops dead lockers each time checkGravityLockersTime has passed. A content destroyed while it
// held the board would otherwise leave the list non-empty, and WaitLoop would take the board as
// still held.
void LevelRule::Update() {
  curTime += engine::Time::deltaTime;
  if (curTime < checkGravityLockersTime) return;
  curTime = 0;
  const size_t before = ISlotContent::gravityLockers.size();
  ISlotContent::RemoveDeadGravityLockers();
  if (ISlotContent::gravityLockers.size() < before) Log::Info("Remove null element in gravity locker to prevent stuck");
}

void LevelRule::SetMascot(BearState state) { Shell().SetBearState(state); }

BearState LevelRule::Mascot() const { return Shell().GetBearState(); }

// ---- the session routine ----

engine::Routine LevelRule::_Session() {
  // The shared pointer keeps the session alive across the waits below, even if
  // SessionInfo::current is replaced meanwhile.
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  if (!session || !session->design()) {
    Log::Error("LevelRule: no session to run");
    co_return;
  }

  // 1. A clean start, then the board.
  engine::Time::timeScale = 1;
  ModifyMoveCountByUserLevel();
  // MinValue marks a time as not taken yet; StampPlayTimes relies on it for both starts and ends.
  startVromeTime = endVromeTime = startTazletTime = endTazletTime = DateTime::MinValue();
  Shell().ClearTweens();
  SetMascot(BearState::binhthuong);
  StopMusic();
  Shell().TrainStartGameRun();
  AudioAssistant::Shot("Tazlet_Startlevel");
  skipReaction = false;
  isPlayWarningSound = false;
  disableClick = true;
  usedMoveVrome = 0;
  movesLeftAtTarget = -1;
  prevScore = 0;
  GetCombinationsByLevel();
  GetBombMixesByLevel();
  Shell().UIFocusInit();
  reactions = Reaction::GetReactions();
  // The baseline from which ReactorQueue counts spent moves. It must be read after the move count
  // was adjusted: with a baseline of 25 and a count cut to 23, two rounds of move reactions would
  // run for moves nobody made.
  eachMoveReaction = session->GetMovesCount();
  if (FieldAssistant::HasMain()) {
    FieldAssistant* field = FieldAssistant::main();
    co_await field->StartCoroutine(field->CreateField(), "CreateField");
    // The build spreads over frames, so the rule itself may be gone by the time it ends.
    if (field->buildError || !engine::IsPresent(this)) {
      Log::Error("LevelRule: the field was not built, the level does not run");
      co_return;
    }
  }

  // 2. A board without a move is shuffled before it is shown.
  if (!IsThereAnyMoves()) {
    Log::Info("There is no any moves");
    // The result is not needed yet: the Shuffle mode after the first gravity tests the board again
    // and ends the level if no move can be made.
    Shuffle(true);
  }
  Shell().SetFieldVisible(true, false);
  if (GameCamera* camera = GameCamera::main.get()) camera->ShowField(20);
  while (GameCamera::main.get() && GameCamera::main.get()->animate) co_await engine::NextFrame();

  // 3. The level-start animation.
  while (Shell().TrainStartGameIsShow()) co_await engine::NextFrame();

  // 4. Panels, music, the tutorial, and the first gravity.
  if (IBoosterRunner* runner = IBoosterRunner::Current()) runner->ShowPanel();
  Shell().ShowTargetPanel();
  if (AudioAssistant::HasMain()) {
    AudioAssistant::main()->ChangeMusicVolumeTo(1);
    AudioAssistant::main()->PlayMusic("Tazlet_InGame");
  }
  const std::string tutorialKey = "TutorialLevel" + std::to_string(session->level());
  // The level's script is passed over when its key holds 1, when everything is unlocked or when
  // the shell plays no tutorials. In those cases onLevelCreate is not raised at all.
  if ((engine::PlayerPrefs::HasKey(tutorialKey) && engine::PlayerPrefs::GetInt(tutorialKey) == 1) ||
      GameState::isUnlockAll || !Shell().PlaysTutorials()) {
    Shell().HideTransparentBlock();
  } else {
    Project::onLevelCreate.Invoke();
  }
  startVromeTime = DateTime::Now();
  // Starting in Gravity lets the new board settle and pass the move and goal checks before the
  // first wait. No mode event is raised for this first mode.
  mode = PlayingMode::Gravity;
  ISlotContent::gravityLockers.clear();
  co_await engine::NextFrame();

  // 5. The window of a deep level; the level starts.
  session->DeepIndexUpdate(true);
  Project::onLevelStart.Invoke();
  co_await engine::NextFrame();

  // 6. In play.
  session->isPlaying = true;
  session->Save(true);
  disableClick = false;

  // 7. The mode machine: one pipeline per mode; a pipeline that names a mode is replaced at once.
  long frame = engine::Time::frameCount;
  int switches = 0;
  for (;;) {
    // Both marks are cleared for each pipeline, because together they tell how it ended. A named
    // mode means switch; no mode but pipelineEnded means that it ran through and the level is
    // over; neither means that it was stopped from outside.
    nextMode.reset();
    pipelineEnded = false;
    co_await StartCoroutine(SessionPipeline(mode), kPipelineRoutine);
    if (!nextMode) {
      if (!pipelineEnded) co_return;  // stopped from outside: the rule is going away
      break;
    }
    ISlotContent::RemoveDeadGravityLockers();
    // Overwrites whatever SetMode left in the field; the yielded mode is the one that counts.
    mode = *nextMode;
    Project::onPlayingModeChanged.Invoke(mode);
    if (engine::Time::frameCount != frame) {
      // The first switch seen in a new frame sets the count to 0, so the forced wait comes after
      // 1000 further switches in that same frame.
      frame = engine::Time::frameCount;
      switches = 0;
    } else if (++switches >= kSwitchesPerFrame) {
      Log::Warn("LevelRule: {} mode switches in one frame, the last to {}", switches, ToString(mode));
      co_await engine::NextFrame();
    }
  }

  // 8. The level is over. Nothing of it may hold the next level's gravity.
  session->isPlaying = false;
  if (FieldAssistant::HasMain()) FieldAssistant::main()->RemoveField();
  ISlotContent::gravityLockers.clear();
  // SetMode, Complete and Fail act only in Wait, so from here on they change nothing.
  mode = PlayingMode::NA;
}

// The mode is passed by value, so all three parts work on the same mode even if SetMode changes
// the field meanwhile. The last line is reached only when no part named a mode.
engine::Routine LevelRule::SessionPipeline(PlayingMode m) {
  co_await Step(PreSessionModes(m));
  co_await Step(SessionModes(m));
  co_await Step(PostSessionModes(m));
  pipelineEnded = true;
}

// Only the first mode named counts, and NA is no request. Yielding a mode is thus an exit from the
// whole pipeline, however deep the step is nested. Other values are passed up as ordinary yields.
bool LevelRule::OnStepYield(const std::any& value) {
  if (const auto* named = std::any_cast<PlayingMode>(&value); named && *named != PlayingMode::NA && !nextMode) {
    nextMode = *named;
    // The pipeline goes at this very yield; the session routine starts the next one.
    StopCoroutine(kPipelineRoutine);
  }
  return false;
}

// Steps that name modes have to be awaited through this, even inside another step, so that
// OnStepYield sees their yields. LevelWon, LevelLost and NoMoreMoves name none and are awaited
// directly.
engine::Routine::Awaiter LevelRule::Step(engine::Routine routine) {
  return engine::Nested(std::move(routine), [this](const std::any& value) { return OnStepYield(value); });
}

// Does the work on entering a mode. Where a case yields a mode, neither the rule's SessionModes
// nor PostSessionModes runs for it: Shuffle and ResourceChecking, for example, are decided
// entirely here.
engine::Routine LevelRule::PreSessionModes(PlayingMode m) {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  if (!session) co_return;
  switch (m) {
    case PlayingMode::Wait:
      if (AnyChipCanFall(*session)) {
        co_yield PlayingMode::Gravity;
        co_return;
      }
      // Replaces the queue, so reactors left over from the last move are dropped. Move reactions
      // are added later by ReactorQueue, once it is known how many moves were spent.
      reactors = Reactor::GenerateRectionList(this, ReactionType::Match);
      // Per-move state is cleared here, before a tap can be taken: a tap in the wait's first
      // frame would otherwise be counted into the move before it.
      for (const auto& reaction : reactions)
        if (SharesBit(reaction->GetReactionType(), ReactionType::Move) && reaction->IsSuitable()) reaction->Reset();
      Project::onStartWaitingNextMove.Invoke();
      break;
    case PlayingMode::Matching:
      HideSuggestion();
      // Kept so that PostSessionModes can tell whether matchDate changed during this mode.
      startMatchingDate = matchDate;
      break;
    case PlayingMode::Reaction:
      co_await Step(ReactorQueue());
      break;
    case PlayingMode::TargetChecking:
      // Failure is tested before completion, so a failed goal loses the level even when the goals
      // also read as complete.
      if (session->IsFaildedTarget()) {
        co_yield PlayingMode::YouLose;
        co_return;
      }
      if (!session->IsCompleteTarget()) {
        co_yield session->DeepIndexUpdate(false) ? PlayingMode::Matching : PlayingMode::ResourceChecking;
        co_return;
      }
      break;
    case PlayingMode::Shuffle:
      // The order of the tests matters: the board is rearranged only when it has no move, and a
      // dead board is no loss once the goals are complete, since the bonus needs no tap.
      if (!IsThereAnyMoves() && !Shuffle(false) && !session->IsCompleteTarget()) {
        // Nothing on the settled board can be tapped and no new order or colour makes a move:
        // waiting would wait forever.
        Log::Error("LevelRule: level {}: the board has no move and none can be made, the level is lost",
                   session->level());
        co_yield PlayingMode::YouLose;
        co_return;
      }
      session->Save(false);
      co_yield PlayingMode::TargetChecking;
      co_return;
    case PlayingMode::ResourceChecking: {
      const int moves = session->GetMovesCount();
      if (moves >= 1) {
        // With 1 to 5 moves left the mascot turns sad and the warning sounds, unless the mascot is
        // already in buon1_2.
        if (moves <= 5 && Mascot() != BearState::buon1_2) {
          AudioAssistant::Shot("Tazlet_Warning_time");
          SetMascot(BearState::buon1_1);
        }
        // The notice comes once per level and only at exactly 5 moves; a count that goes from 6 to
        // 4 does not show it.
        if (moves == 5 && !isPlayWarningSound) {
          isPlayWarningSound = true;
          AudioAssistant::Shot("Tazlet_Warning_time");
          Shell().ShowLastMoveNoti();
        }
        co_yield PlayingMode::Wait;
        co_return;
      }
      if (movesOfferCount > 0) {
        SetMascot(BearState::buon1_1);
        co_await NoMoreMoves();
        // A purchase is recognised by the move count alone: closing the offer without buying
        // leaves it at 0 and the level is lost.
        if (session->GetMovesCount() >= 1) {
          SetMascot(BearState::buon1_3);
          co_yield PlayingMode::Wait;
          co_return;
        }
      }
      co_yield PlayingMode::YouLose;
      co_return;
    }
    case PlayingMode::Bonus:
      co_await Step(BonusStep());
      break;
    case PlayingMode::YouWin:
      // Neither this nor LevelLost yields a mode, so unless the rule's own SessionModes names one,
      // the pipeline runs to its end and _Session leaves its loop.
      co_await LevelWon();
      break;
    case PlayingMode::YouLose:
      co_await LevelLost();
      break;
    case PlayingMode::Booster:
      // A booster changes the board: the hint of the board before it goes.
      HideSuggestion();
      co_await Step(BoosterStep());
      break;
    default:
      break;
  }
}

engine::Routine LevelRule::PostSessionModes(PlayingMode m) {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  if (!session) co_return;
  switch (m) {
    case PlayingMode::Wait:
      ShowHelpers();
      ShowComboSound();
      ShowSuggestion();
      Shell().ForceUpdateCounters();
      co_await Step(WaitLoop());
      break;
    case PlayingMode::Matching: {
      // Until no content has held the board for 0.1 s.
      bool lockersSeen = false;
      float calm = 0;
      for (;;) {
        if (!ISlotContent::gravityLockers.empty()) {
          lockersSeen = true;
          calm = 0;
          ISlotContent::RemoveDeadGravityLockers();
        } else {
          // Only an unbroken calm counts, since any locker sets it back to 0. At 0.03 s a frame
          // the fourth empty pass in a row reaches 0.12 and ends the wait.
          calm += engine::Time::deltaTime;
          if (calm > 0.1f) break;
        }
        co_await engine::NextFrame();
      }
      // A board that was held or matched has to settle first; an untouched one goes on to the
      // queued reactions.
      co_yield (lockersSeen || matchDate != startMatchingDate) ? PlayingMode::Gravity : PlayingMode::Reaction;
      co_return;
    }
    case PlayingMode::Gravity:
      // A frame passes before the test, because a board whose chips have not started to fall yet
      // would read as settled.
      co_await engine::NextFrame();
      co_await waitGravityIsFalling.Wait();
      // Noted once the board is settled; WaitLoop takes any later difference as a change that
      // needs another round of gravity.
      matchDateMemory = matchDate;
      co_yield PlayingMode::Shuffle;
      co_return;
    case PlayingMode::TargetChecking:
      // Reached only when every goal is complete.
      if (!targetIsReached) {
        // The bonus sends the board through Gravity and back to this mode, so this block runs on
        // the first pass only. The moves left are therefore those from before the bonus.
        SetMascot(BearState::ngacnhien2);
        targetIsReached = true;
        if (const SessionInfo* s = SessionInfo::current.get()) movesLeftAtTarget = s->GetMovesCount();
        disableClick = true;
        co_await waitTargetChecking.Wait();
        Shell().SetFieldVisible(true, false);
      }
      co_yield PlayingMode::Bonus;
      co_return;
    default:
      break;
  }
}

// Looks at the rule once a frame until a mode was requested, a booster was queued or the board
// changed. Each way out yields a mode, which ends the Wait pipeline.
engine::Routine LevelRule::WaitLoop() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  for (;;) {
    if (GetMode() != PlayingMode::Wait || !session->SelectedBoosters.empty()) {
      // While a tutorial shows, queued boosters stay queued unless runBoostersWhileTutorial is
      // set. Otherwise a queued booster goes before a mode requested through SetMode.
      if (Shell().IsTutShowing() && !runBoostersWhileTutorial) co_yield GetMode();
      else if (!session->SelectedBoosters.empty()) co_yield PlayingMode::Booster;
      else co_yield GetMode();
      co_return;
    }
    // The board changed outside the mode machine, or something holds it.
    if (matchDate != matchDateMemory || !ISlotContent::gravityLockers.empty()) {
      HideSuggestion();
      co_yield PlayingMode::Gravity;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// Runs one reactor per pipeline. After a Complete result the Reaction mode names itself again,
// until the queue is empty and Gravity follows.
engine::Routine LevelRule::ReactorQueue() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  // One round of move reactions for every move spent since the last round.
  while (eachMoveReaction > session->GetMovesCount()) {
    // With a baseline of 20 and 18 moves left, two rounds are queued and the baseline ends at 18.
    eachMoveReaction -= 1;
    for (auto& reactor : Reactor::GenerateRectionList(this, ReactionType::Move)) reactors.push_back(reactor);
  }
  if (reactors.empty() || skipReaction) {
    co_yield PlayingMode::Gravity;
    co_return;
  }

  // This copy keeps the reactor alive while it runs, even if the queue changes meanwhile.
  const std::shared_ptr<Reactor> head = reactors.front();
  ReactionResult result = ReactionResult::Complete;
  // A reaction may yield its result, the last one counting and Complete standing when there is
  // none. It may also yield a mode, which ends the pipeline before the switch below, so the
  // reactor stays queued.
  co_await engine::Nested(std::move(head->logic), [this, &result](const std::any& value) {
    if (const auto* r = std::any_cast<ReactionResult>(&value)) {
      result = *r;
      return false;  // passed up: one frame
    }
    return OnStepYield(value);
  });

  auto drop = [&] { std::erase(reactors, head); };
  switch (result) {
    case ReactionResult::Complete:
      drop();
      co_yield PlayingMode::Reaction;
      break;
    case ReactionResult::Gravity:
      drop();
      co_yield PlayingMode::Gravity;
      break;
    case ReactionResult::GravityAndRepeate:
      // The routine was moved out to run it, so the reactor needs a new one before it can run
      // again from the front of the queue.
      head->Reset();
      co_yield PlayingMode::Gravity;
      break;
  }
}

engine::Routine LevelRule::NoMoreMoves() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  // The popup may close after this routine has gone (the level was quit): the flag outlives it.
  auto closed = std::make_shared<bool>(false);
  auto onClose = [closed] { *closed = true; };
  Shell().OnPopupOutOfMove(onClose);
  while (!*closed) co_await engine::NextFrame();
  // Bought moves raise the count, so the baseline is raised with it. Left at 0 with 5 new moves,
  // it would not exceed the count while those moves are spent, and no move reactions would run for
  // them.
  if (session) eachMoveReaction = session->GetMovesCount();
  Shell().OnCreateBoosterStart();
}

engine::Routine LevelRule::RequriedLocalizationKeys() {
  co_yield std::string("no-more-moves/title");
  co_yield std::string("no-more-moves/description");
  co_yield std::string("no-more-moves/continue");
  co_yield std::string("no-more-moves/break");
}

// Runs again for each round of the bonus: the bonus acts, the board settles, and TargetChecking
// leads back here. With no moves left, or with the bonus complete or not to be made, the victory
// part follows.
engine::Routine LevelRule::BonusStep() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  HideBombSuggestion();
  session->Save(false);
  if (engine::Time::timeScale == 1) {
    GameState::canTapToSkip = true;
    Shell().ShowTapToSkip();
  }
  if (session->GetMovesCount() >= 1) {
    // Made once and kept, so that IsComplete can span the rounds.
    if (!bonus) {
      try {
        bonus = Content::Emit<CompleteBonus>(session->design()->bonus.get());
      } catch (const std::exception& e) {
        Log::Error("LevelRule: the end bonus cannot be made: {}", e.what());
      }
    }
    if (CompleteBonus* b = bonus.get(); b && !b->IsComplete()) {
      // From now on ReactorQueue goes straight to Gravity, so the bonus sets off no reactions.
      skipReaction = true;
      co_await b->Logic();
      co_yield PlayingMode::Gravity;
      co_return;
    }
  }
  SetMascot(BearState::chienthang1_1);
  StopMusic();
  AudioAssistant::Shot("Tazet_Victory2");
  co_await Shell().StoryPicShow();
  Shell().HideSkipStory();
  co_yield PlayingMode::YouWin;
}

engine::Routine LevelRule::BoosterStep() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  SetMascot(BearState::ngacnhien);
  // Boosters queued while one runs run too, in their turn.
  for (size_t i = 0; i < session->SelectedBoosters.size(); ++i) {
    // Copied, since the list may grow and move its elements while this booster runs.
    const engine::Ref<IBooster> booster = session->SelectedBoosters[i];
    if (IBoosterRunner* runner = IBoosterRunner::Current()) co_await runner->Run(booster);
    else Log::Warn("LevelRule: no booster runner in the scene, booster skipped");
  }
  // Cleared before the next wait, or WaitLoop would start the same boosters again.
  session->SelectedBoosters.clear();
  co_yield PlayingMode::Reaction;
}

// An end not stamped yet becomes now, and a part that never started counts 0 s. Fractions are cut:
// 90.9 s is reported as 90.
void LevelRule::StampPlayTimes(int& vrome, int& tazlet) {
  const DateTime now = DateTime::Now();
  if (endVromeTime == DateTime::MinValue()) endVromeTime = now;
  if (endTazletTime == DateTime::MinValue()) endTazletTime = now;
  auto seconds = [](DateTime start, DateTime end) {
    if (start == DateTime::MinValue()) return 0;
    return int((end.ticks - start.ticks) / TimeSpan::TicksPerSecond);
  };
  vrome = seconds(startVromeTime, endVromeTime);
  tazlet = seconds(startTazletTime, endTazletTime);
}

// Books the win, tells the listeners, then waits for running panel animations before the win popup
// opens. The profile is written ahead of the waits, so quitting during them does not lose the
// booked win.
engine::Routine LevelRule::LevelWon() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  const int level = session->level();
  if (ProfileManager::puzzleProfile) ProfileManager::puzzleProfile->UnlockNewPuzzle();
  Shell().HideTargetPanel();
  SetMascot(BearState::chienthang1_1);
  if (CurrentUser* user = CurrentUser::main()) {
    user->sessionCount = WrapAdd(user->sessionCount, 1);
    const int score = session->Score();
    user->UpdateLevelStatistic(level, [score](User::LevelStatistic& st) {
      st.bestScore = std::max(st.bestScore, score);
      st.totalCount = WrapAdd(st.totalCount, 1);
      st.successedCount = WrapAdd(st.successedCount, 1);
    });
    UserUtils::WriteProfileOnDevice(*user);
  }
  if (ProfileManager::userProfile) ProfileManager::userProfile->SetLiveDown(false);
  Project::onLevelComplete.Invoke();
  Project::onLevelEnd.Invoke();
  // The listeners are dropped only after both end events were raised.
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
  engine::PlayerPrefs::SetInt("FirstPass", 1);
  co_await engine::NextFrame();
  while (GameState::uiAnimation > 0) co_await engine::NextFrame();
  co_await engine::NextFrame();
  int vrome = 0, tazlet = 0;
  StampPlayTimes(vrome, tazlet);
  Shell().OnGameWin();
  Shell().SetFieldVisible(false, false);
  GameState::ContinuousWinsCount = WrapAdd(GameState::ContinuousWinsCount, 1);
  GameState::ContinuousLossCount = 0;
  int streakLevel = -1;
  if (HotStreakProfile* streak = ProfileManager::hotStreakProfile.get()) {
    // The second win in a row may start a period (counter 0), which this win then raises.
    streak->OnWinsInARow(GameState::ContinuousWinsCount);
    streak->SetWinStreak(WrapAdd(streak->WinStreak(), 1));
    streakLevel = streak->GetLevel();
  }
  // Without a streak profile the level stays -1 and 0 is reported; streak level 2 is reported as
  // 3.
  ReportStoryMode(level, usedMoveVrome, session->Score(), "win", FailedCount(level), streakLevel + 1, vrome, tazlet);
  Shell().ReportLevelUp(std::to_string(level));
  GameState::canTapToSkip = false;
  Shell().HideTapToSkip();
}

// Follows the order of LevelWon, but hides the field by camera before the listeners are dropped,
// resets the win streak instead of the loss streak, and keeps the best score as it was.
engine::Routine LevelRule::LevelLost() {
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  const int level = session->level();
  Shell().HideTargetPanel();
  StopMusic();
  AudioAssistant::Shot("Tazlet_Lose");
  SetMascot(BearState::thua1_1);
  if (CurrentUser* user = CurrentUser::main()) {
    user->sessionCount = WrapAdd(user->sessionCount, 1);
    user->UpdateLevelStatistic(level, [](User::LevelStatistic& st) {
      st.totalCount = WrapAdd(st.totalCount, 1);
      st.failedCount = WrapAdd(st.failedCount, 1);
    });
    UserUtils::WriteProfileOnDevice(*user);
  }
  Project::onLevelFailed.Invoke();
  Project::onLevelEnd.Invoke();
  if (GameCamera* camera = GameCamera::main.get()) co_await camera->HideFieldRoutine();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();
  co_await engine::NextFrame();
  while (GameState::uiAnimation > 0) co_await engine::NextFrame();
  co_await engine::NextFrame();
  Shell().OnGameLose();
  int vrome = 0, tazlet = 0;
  StampPlayTimes(vrome, tazlet);
  GameState::ContinuousLossCount = WrapAdd(GameState::ContinuousLossCount, 1);
  GameState::ContinuousWinsCount = 0;
  if (HotStreakProfile* streak = ProfileManager::hotStreakProfile.get())
    streak->OnLossesInARow(GameState::ContinuousLossCount);
  // The pending life stays pending: the lose popup takes it.
  ReportStoryMode(level, usedMoveVrome, session->Score(), "lose", FailedCount(level), 0, vrome, tazlet);
}

// ---- shuffle ----

bool LevelRule::Shuffle(bool immediate) {
  // Rearranges the chips among the slots they already hold, then tries changing a colour if no
  // order works. The two lists run in parallel, and chips that are not common, not shuffled or
  // without a physical colour stay in place. At least one new order is dealt even when the board
  // had a move, so callers test that first.
  std::vector<IChip*> chips;
  std::vector<Slot*> slots;
  for (auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (!slot) continue;
    ISlotContent* content = slot->GetCurrentContent();
    auto* chip = dynamic_cast<IChip*>(content);
    if (!chip || !dynamic_cast<ICommonChip*>(content) || !dynamic_cast<IShuffled*>(content)) continue;
    if (!ItemColorUtils::IsPhysicalColor(slot->color())) continue;
    chips.push_back(chip);
    slots.push_back(slot);
  }

  bool success = false;
  for (int attempt = 0; attempt < 100 && !success; ++attempt) {
    // All chips leave their slots before any is put back, so no chip is set into a slot that still
    // holds another.
    for (IChip* chip : chips) chip->ParentRemove();
    chips = Utils::Unsort(chips);
    for (size_t i = 0; i < chips.size(); ++i) slots[i]->chip(chips[i]);
    // A good order has a move for the player but no match already waiting to go off.
    success = !IsThereAnySolutions() && IsThereAnyMoves();
  }
  // No order of these colours has a move: a dead board is no board to play, so colours change.
  if (!success) success = MakeAMove();
  if (!success) {
    Log::Warn("Shuffle: no arrangement of the board has a move");
    return false;
  }
  if (immediate)
    for (IChip* chip : chips) chip->transform()->localPosition = engine::Vector3::zero();
  ShowHelpers();
  return true;
}

// Gives one chip the colour of a straight neighbour, trying chips in random order, and keeps the
// first change that makes a move without a ready match. A red chip beside a blue one is tried as
// blue, for instance. If nothing helps, the colours are as they were.
bool LevelRule::MakeAMove() {
  std::vector<Slot*> candidates;
  for (auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (!slot) continue;
    ISlotContent* content = slot->GetCurrentContent();
    if (dynamic_cast<IChip*>(content) && dynamic_cast<ICommonChip*>(content) && dynamic_cast<IShuffled*>(content) &&
        content->colored() && ItemColorUtils::IsPhysicalColor(slot->color()))
      candidates.push_back(slot);
  }
  for (Slot* slot : Utils::Unsort(candidates)) {
    ISlotContent* content = slot->GetCurrentContent();
    const ItemColor own = content->colored()->color();
    for (Side side : Utils::straightSides) {
      Slot* near = (*slot)[side];
      if (!near || !near->isActiveSlot) continue;
      const ItemColor wanted = near->color();
      // A neighbour of the same colour, or one without a physical colour, offers no change worth
      // testing.
      if (!ItemColorUtils::IsPhysicalColor(wanted) || wanted == own) continue;
      ISlotContent::Repaint(content, wanted);
      if (!IsThereAnySolutions() && IsThereAnyMoves()) {
        Log::Info("Shuffle: repainted the chip at {} to make a move", slot->position.ToString());
        return true;
      }
      // Restored before the next try, so at most one chip ends up repainted.
      ISlotContent::Repaint(content, own);
    }
  }
  return false;
}

// ---- praise, move adjustment ----

std::string LevelRule::ComboWord(int points) {
  // The highest bound reached decides, so the order of the tests matters: 3200 points give
  // "Perfect", while 1999 give no word.
  if (points >= 4500) return "Splendid";
  if (points >= 4000) return "Great";
  if (points >= 3500) return "Excellent";
  if (points >= 3000) return "Perfect";
  if (points >= 2500) return "Incredible";
  if (points >= 2000) return "Amazing";
  return {};
}

void LevelRule::ShowComboSound() {
  const SessionInfo* session = SessionInfo::current.get();
  if (!session) return;
  // The points made since the last wait: a score of 5200 after 3000 counts 2200 and shows
  // "Amazing".
  const int points = WrapSub(session->Score(), prevScore);
  prevScore = session->Score();
  const std::string word = ComboWord(points);
  if (word.empty()) return;
  Shell().FeedbackPlay(word);
}

void LevelRule::ModifyMoveCountByUserLevel() {
  SessionInfo* session = SessionInfo::current.get();
  const CurrentUser* user = CurrentUser::main();
  if (!session || !user || user->level() <= 10) return;
  const int level = session->level();
  const std::string key = "ModifiedMoveLevel" + std::to_string(level);
  // The count settled at an earlier start of this level is used again, so a retry is not adjusted
  // a second time. 0 means that nothing is stored.
  if (const int stored = engine::PlayerPrefs::GetInt(key, 0); stored != 0) {
    session->SetMovesCount(stored);
    return;
  }
  const int winLevel = int(FirebaseRemoteManager::Get(RemoteKey::ContinueWinLevel));
  const int winMoves = int(FirebaseRemoteManager::Get(RemoteKey::ContinueWinMinusMoves));
  const int loseLevel = int(FirebaseRemoteManager::Get(RemoteKey::ContinueLoseLevel));
  const int loseMoves = int(FirebaseRemoteManager::Get(RemoteKey::ContinueLosePlusMoves));

  // A level without a statistic (never played, or below level 1) was not won at the first try.
  int wonAtFirstTry = 0;
  // Looks back over the winLevel levels before this one: at level 20 with 3 these are 19, 18 and
  // 17. With 0 the loop does not run, and the comparison below holds at once.
  for (int i = 1; i <= winLevel; ++i)
    if (const User::LevelStatistic* st = user->sessions.Find(level - i); st && st->failedCount == 0) ++wonAtFirstTry;

  int moves = session->GetMovesCount();
  if (wonAtFirstTry == winLevel) {
    moves = WrapSub(moves, winMoves);
  } else {
    const User::LevelStatistic* previous = user->sessions.Find(level - 1);
    // No adjustment is stored here, so the next start of the level decides afresh.
    if (!previous || previous->failedCount < loseLevel) return;
    moves = WrapAdd(moves, loseMoves);
  }
  // A level is never started without a move.
  moves = std::max(moves, 1);
  // The floor of 1 also keeps the stored value apart from the 0 that reads as not stored.
  engine::PlayerPrefs::SetInt(key, moves);
  session->SetMovesCount(moves);
}

// ---- reactors ----

LevelRule::Reactor::Reactor(std::function<engine::Routine()> provider_, std::shared_ptr<Reaction> reaction_)
    : provider(std::move(provider_)), reaction(std::move(reaction_)) {
  Reset();
}

// Running a reactor uses up its routine, so each run needs a new one from the provider.
void LevelRule::Reactor::Reset() { logic = provider ? provider() : engine::Routine(); }

// Picks the rule's reactions that share a type bit and are suitable at this moment. The session's
// own reactions join for Move only, behind those of the rule.
std::vector<std::shared_ptr<LevelRule::Reactor>> LevelRule::Reactor::GenerateRectionList(LevelRule* rules,
                                                                                         ReactionType type) {
  std::vector<std::shared_ptr<Reactor>> out;
  if (!rules) return out;
  for (const auto& reaction : rules->reactions) {
    if (!reaction || !SharesBit(reaction->GetReactionType(), type) || !reaction->IsSuitable()) continue;
    // The raw pointer in the provider stays valid because the reactor holds the shared reaction
    // beside it.
    Reaction* r = reaction.get();
    out.push_back(std::make_shared<Reactor>([r] { return r->React(); }, reaction));
  }
  if (SharesBit(type, ReactionType::Move))
    if (SessionInfo* session = SessionInfo::current.get())
      for (const auto& p : session->GetReactions())
        if (p) out.push_back(std::make_shared<Reactor>(p->GetReactorLogic(), nullptr));
  return out;
}
