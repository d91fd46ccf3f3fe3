/*
 * Starts and ends attempts at a level. Both StartSession overloads lead to one path, which
 * publishes the session in SessionInfo::current and then runs its rule. Quit takes the field down,
 * then books the attempt in the user's statistics and the streak counters.
 */
#include "board/session/SessionAssistant.h"

#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotModifier.h"
#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/GameState.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserUtils.h"
#include "kit/values/Wrap32.h"

using engine::Log;

void SessionAssistant::Awake() {
  chipTemplates = Content::GetTemplateList<IChip>();
  blockTemplates = Content::GetTemplateList<IBlock>();
  modifierTemplates = Content::GetTemplateList<ISlotModifier>();
  rules = Content::GetTemplateList<LevelRule>();
  ObjectTag::Initialize();
}

void SessionAssistant::OnDestroy() { ILiveContent::KillEverything(); }

void SessionAssistant::StartSession(const std::shared_ptr<LevelDesign>& design) {
  std::shared_ptr<SessionInfo> session;
  try {
    // The constructor bakes the design and can throw. A failure caught here leaves the running
    // session and its coroutines as they were, because only the other overload stops and replaces
    // them.
    session = std::make_shared<SessionInfo>(design);
  } catch (const std::exception& e) {
    Log::Error("The level does not start: {}", e.what());
    return;
  }
  StartSession(std::move(session));
}

void SessionAssistant::StartSession(std::shared_ptr<SessionInfo> session) {
  StopAllCoroutines();
  if (!session) {
    if (!LevelDesign::selected) {
      Log::Error("No level is selected");
      return;
    }
    try {
      session = std::make_shared<SessionInfo>(LevelDesign::selected);
    } catch (const std::exception& e) {
      Log::Error("The level does not start: {}", e.what());
      return;
    }
  }
  session->SetStarter(this);
  SessionInfo::current = std::move(session);
  // The rule's session routine builds the field and plays the level; its input routine takes
  // the taps.
  if (LevelRule* rule = SessionInfo::current->rule.get()) rule->Run();
  else Log::Error("The level has no rule to run");
}

void SessionAssistant::Quit() {
  StopAllCoroutines();
  Project::onLevelClose.Invoke();
  Project::onLevelEnd.Invoke();
  if (FieldAssistant::HasMain()) FieldAssistant::main()->RemoveField();
  Project::ClearDelegates();
  SessionInfo::RemoveSavedSession();

  // This copy keeps the session alive to the end of the bookkeeping; Quit itself does not clear
  // SessionInfo::current.
  const std::shared_ptr<SessionInfo> session = SessionInfo::current;
  if (CurrentUser* user = CurrentUser::main(); user && session) {
    user->sessionCount = WrapAdd(user->sessionCount, 1);
    user->UpdateLevelStatistic(session->level(), [](User::LevelStatistic& s) {
      s.totalCount = WrapAdd(s.totalCount, 1);
      s.escapedCount = WrapAdd(s.escapedCount, 1);
    });
    UserUtils::WriteProfileOnDevice(*user);
  }
  if (session) session->isPlaying = false;
  // Leaving counts as a loss: after three wins in a row, the counters go from 0 losses and 3 wins
  // to 1 and 0.
  GameState::ContinuousLossCount += 1;
  GameState::ContinuousWinsCount = 0;
  if (ProfileManager::hotStreakProfile) {
    HotStreakProfile& streak = *ProfileManager::hotStreakProfile;
    streak.OnLossesInARow(GameState::ContinuousLossCount);
    // Unlike the win counter above, the hot streak steps down by one: 4 becomes 3.
    streak.SetWinStreak(streak.WinStreak() - 1);
  }
}
