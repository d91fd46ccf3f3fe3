/*
 * Carries a level from its start to its end popups. OnRunGame starts a coroutine that waits for
 * the level assistant, starts the level, waits for the new session, queues the boosters and only
 * then raises startLevel. From there the level calls back through the flow methods, which open
 * popups or show notices. The pause button, the back key and the application pause all meet in
 * OnPause. The registered builder makes the level part, hands it to the scene and links the two,
 * and OnDestroy releases it.
 */
#include "flow/scenes/game/GameScene.h"

#include <utility>

#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotGenerator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/endgame/PopupGameLose.h"
#include "flow/popups/endgame/PopupGameWin.h"
#include "flow/popups/game/PopupOutOfMove.h"
#include "flow/popups/game/PopupQuitGame.h"
#include "flow/scenes/game/BearGameplay.h"
#include "flow/scenes/game/PopupPause.h"
#include "flow/scenes/game/StoryPicView.h"
#include "flow/scenes/game/TrainStartGame.h"
#include "kit/GameConfig.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/scene/GameSceneLevel.h"

using engine::Log;

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

GameScene* GameScene::Instance() { return instance_.get(); }

int GameScene::LevelToPlay() {
  // A requested level wins over the player's own; with neither a request nor a user, level 1 is
  // played.
  if (requestedLevel > 0) return requestedLevel;
  const CurrentUser* user = CurrentUser::main();
  return user ? user->level() : 1;
}

void GameScene::GoMenu() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  if (engine::World::Get().HasScene("MenuScene")) return gm->LoadScene("MenuScene");
  // Until the menu exists the game scene stands in for it, and does what the menu does when it
  // starts: a life left pending by an abandoned level is taken.
  if (ProfileManager::userProfile && ProfileManager::userProfile->LiveDown()) {
    // Clearing the flag means that a second call takes no further life.
    ProfileManager::userProfile->SetLiveDown(false);
    if (CurrentUser* user = CurrentUser::main()) user->lifeSystem->BurnLife();
  }
  // The flag is static, so it outlives this scene and is read by the Start of the next one.
  openSelectOnEnter = true;
  // The same scene again: it is built afresh, so it is no repeat of a scene being loaded.
  gm->loadingScene.clear();
  gm->LoadScene(kSceneName);
}

void GameScene::Awake() {
  BaseScene::Awake();
  instance_ = this;
  NameSceneStay = GameManager::ENameSceneStay::GameScene;
}

void GameScene::Start() {
  BaseScene::Start();
  ParkTopBar();
  GameManager* gm = GameManager::instance();
  if (gm) {
    if (moveTxt.IsPresent()) moveTxt->text = gm->GetText("Moves");
    if (goalTxt.IsPresent()) goalTxt->text = gm->GetText("Goal");
    if (txtLastMove.IsPresent()) txtLastMove->text = gm->GetTextLocalization("LastNMoves", "5");
    gm->RegisterListenerNotification(this);
  }
  if (objLastMove.IsPresent()) objLastMove->SetActive(false);
  if (btnSkipStory.IsPresent()) btnSkipStory->gameObject()->SetActive(false);
  // Read and reset in one step, so the popup opens for this entry only and a later scene starts in
  // the normal way.
  const bool throughPopup = std::exchange(openSelectOnEnter, false);
  if (!throughPopup && GameConfig::GameRunFromSplashScreen) OnRunGame();
  if (btnPause.IsPresent()) {
    // The listener holds a reference that it checks on each press, as the scene may be gone by
    // then. The same pattern is used for the popup callbacks below.
    engine::Ref<GameScene> self = this;
    btnPause->onClick.AddListener([self] {
      GameScene* s = self.get();
      if (!s) return;
      // The button works both ways: it closes an open pause panel, and otherwise pauses, but only
      // while a level runs.
      if (s->isPause && s->popupPause.IsPresent()) s->popupPause->Close();
      else if (s->LevelRunning()) s->OnPause();
    });
  }
  HideTapToSkip();
  isInit = true;
  // Entered straight into the scene: the level is entered through its start-booster popup.
  if (throughPopup) OnStartLevel();
}

void GameScene::OnDestroy() {
  BaseScene::OnDestroy();
  if (GameManager* gm = GameManager::instance()) gm->RemoveListenerNotification();
  level.reset();
  // Another scene's Awake may already have put itself here, and its entry must not be wiped.
  if (instance_.get() == this) instance_ = nullptr;
}

void GameScene::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) OnBackKey();
}

// ---- level runs ----

void GameScene::OnRunGame() {
  LastMoveCount = 0;
  wonOnLastMove = false;
  // A replay can come while an earlier run still waits; stopping that run keeps it from starting a
  // second level.
  StopCoroutine(runRoutine_);
  runRoutine_ = StartCoroutine(RunGame(), "RunGame");
}

engine::Routine GameScene::RunGame() {
  co_await engine::Until([] { return LevelAssistant::HasMain() && LevelAssistant::main()->IsInit; });
  // Remembered before StartLevel so that the wait below can tell the new session from the old one,
  // which may still be current for a while.
  const SessionInfo* before = SessionInfo::current.get();
  LevelAssistant::main()->StartLevel(LevelToPlay());
  co_await engine::Until([before] { return SessionInfo::current && SessionInfo::current.get() != before; });
  // The boosters are queued while startLevel is still unset, so the list is complete when the flag
  // goes up.
  OninitBooster();
  SessionInfo::current->startLevel = true;
  const CurrentUser* user = CurrentUser::main();
  FirebaseAnalyticsManager::instance().LogEvent("play_level_" + std::to_string(user ? user->level() : 1));
}

void GameScene::OninitBooster() {
  // Must stay first: it empties SelectedBoosters, and boosters queued before it would be lost.
  OnCreateBoosterStart();
  OnCreateBoosterHotStreak();
  OnCreateBoosterVip();
}

void GameScene::OnCreateBoosterStart() {
  SessionInfo* session = SessionInfo::current.get();
  GameManager* gm = GameManager::instance();
  // Returning here leaves the paid boosters in the manager's list, so they are not lost when there
  // is no session yet.
  if (!session || !gm) return;
  session->SelectedBoosters.clear();
  // Chosen in the start-booster popup or bought in the out-of-moves offer: already paid.
  for (ItemID id : gm->listItemIDBooster)
    if (IBooster* templ = BoosterAssistant::FindTemplate(id)) BoosterAssistant::QueuePrepaid(templ);
  // Paid boosters serve one run; without this the next run would get them again for nothing.
  gm->listItemIDBooster.clear();
}

std::vector<ItemID> GameScene::HotStreakGift(int streakLevel) {
  // Each level from 0 to 2 adds one booster to the gift. A streak of 2 gives all three, while -1
  // or 3 falls to the default and gives none.
  switch (streakLevel) {
    case 0:
      return {ItemID::RocketStartBooster};
    case 1:
      return {ItemID::RocketStartBooster, ItemID::BombStartBooster};
    case 2:
      return {ItemID::LightningBombStartBooster, ItemID::BombStartBooster, ItemID::RocketStartBooster};
    default:
      return {};
  }
}

std::vector<ItemID> GameScene::VipGift(int losses) {
  // The gift grows with the losses: 6 give a rocket, 8 a bomb and a rocket, 13 all three. Both 4
  // and 14 lie outside the bands and return an empty list, which the caller turns into extra
  // moves.
  if (losses == 5 || losses == 6) return {ItemID::RocketStartBooster};
  if (losses >= 7 && losses <= 9) return {ItemID::BombStartBooster, ItemID::RocketStartBooster};
  if (losses >= 10 && losses <= 13)
    return {ItemID::LightningBombStartBooster, ItemID::BombStartBooster, ItemID::RocketStartBooster};
  return {};
}

void GameScene::OnCreateBoosterHotStreak() {
  if (!ProfileManager::hotStreakProfile || !ProfileManager::hotStreakProfile->Enable()) return;
  for (ItemID id : HotStreakGift(ProfileManager::hotStreakProfile->GetLevel()))
    if (IBooster* templ = BoosterAssistant::FindTemplate(id)) BoosterAssistant::QueuePrepaid(templ);
}

void GameScene::OnCreateBoosterVip() {
  // The flag alone makes no member: the end must be known and still ahead.
  CurrentUser* user = CurrentUser::main();
  if (!user || !user->vipTimeSchedule->IsAvailable()) return;
  GameManager* gm = GameManager::instance();
  SessionInfo* session = SessionInfo::current.get();
  // The session is needed here because the extra moves are added to it directly.
  if (!gm || !session) return;
  const std::vector<ItemID> gift = VipGift(gm->ContinuousLossCount());
  if (gift.empty()) {
    for (int i = 0; i < 3; ++i) session->AddMove();
    return;
  }
  for (ItemID id : gift)
    if (IBooster* templ = BoosterAssistant::FindTemplate(id)) BoosterAssistant::QueuePrepaid(templ);
}

// ---- pause, quit and the back key ----

bool GameScene::LevelRunning() const {
  const SessionInfo* session = SessionInfo::current.get();
  // The rule can be missing while the session still exists, so both are checked before the mode is
  // read.
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  return rule && rule->GetMode() != PlayingMode::NA;
}

bool GameScene::BoosterRunning() const { return BoosterAssistant::HasMain() && BoosterAssistant::main()->isRunning; }

void GameScene::OnBackKey() {
  const SessionInfo* session = SessionInfo::current.get();
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  // Before a level runs and once it has ended (its rule goes with the board), the end-of-level
  // popups and a start-booster popup opened from them close only through their buttons. With no
  // session at all the key works as in a running level.
  if (session && (!rule || rule->GetMode() == PlayingMode::NA)) return;
  // From here one press does one thing, in this order: close the pause panel, do nothing during a
  // tutorial, cancel a running booster, close the top popup, and pause only when none of these
  // applies.
  if (isPause && popupPause.IsPresent()) {
    popupPause->Close();
    return;
  }
  if (isTutShowing) return;
  if (BoosterRunning()) {
    BoosterAssistant::main()->Cancel();
    return;
  }
  if (!currentPopups().empty()) {
    CloseCurrentPopup();
    return;
  }
  OnPause();
}

// The argument is ignored, so leaving and returning are handled alike; once the first call has
// paused, isPause makes the next one do nothing. Open popups and a running booster also keep the
// panel away.
void GameScene::OnApplicationPause(bool /*paused*/) {
  const SessionInfo* session = SessionInfo::current.get();
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  if (!session || isPause || !currentPopups().empty() || !rule || rule->GetMode() == PlayingMode::NA ||
      BoosterRunning())
    return;
  OnPause();
}

void GameScene::OnPause() {
  // Checked here too because the pause button and the application pause reach this method without
  // the back key's own check.
  if (isTutShowing) return;
  isPause = true;
  if (popupPause.IsPresent()) popupPause->OnShow();
}

void GameScene::OnQuitGame() {
  engine::Ref<GameScene> self = this;
  OpenPopup<PopupQuitGame>(
      [self](PopupQuitGame* quit) {
        // Closing the confirmation leads back to the pause panel, which was closed before the
        // confirmation opened.
        quit->onClose.Add([self] {
          if (GameScene* s = self.get()) s->OnPause();
        });
      },
      true);
}

// ---- the level's shell ----

void GameScene::SetFieldVisible(bool visible, bool immediate) {
  if (CPanel* panel = Field.get()) panel->SetVisible(visible, immediate);
}

void GameScene::ShowLastMoveNoti() {
  // Restarts the three seconds. A second notice at second 2 stays until second 5 instead of being
  // hidden by the first routine at second 3.
  StopCoroutine(lastMoveRoutine_);
  lastMoveRoutine_ = StartCoroutine(LastMoveRoutine(), "LastMove");
}

engine::Routine GameScene::LastMoveRoutine() {
  if (objLastMove.IsPresent()) objLastMove->SetActive(true);
  co_await engine::Seconds(3);
  if (objLastMove.IsPresent()) objLastMove->SetActive(false);
}

void GameScene::OnPopupOutOfMove(std::function<void()> onClose) {
  // Two paths can need the callback, the popup's close listener and the failed opening below, so
  // they share one copy. Whichever runs first swaps it for null before calling it, which limits it
  // to one call even if closing is reported again.
  auto shared = std::make_shared<std::function<void()>>(std::move(onClose));
  const bool opened = OpenPopup<PopupOutOfMove>(
      [shared](PopupOutOfMove* offer) {
        offer->onClose.Add([shared] {
          if (*shared) std::exchange(*shared, nullptr)();
        });
      },
      true);
  // An offer that cannot open is a declined one: the level must go on to its end.
  if (!opened && *shared) std::exchange(*shared, nullptr)();
}

void GameScene::OnGameWin() {
  if (const SessionInfo* session = SessionInfo::current.get())
    if (const LevelRule* rule = session->rule.get()) {
      // Copied out of the rule before the popup opens. With no session or rule, the values set
      // when the run started stay.
      LastMoveCount = rule->usedMoveVrome;
      // True when no move was left at the moment the goals were met; with 1 or more left it is
      // false.
      wonOnLastMove = rule->movesLeftAtTarget == 0;
    }
  OpenPopup<PopupGameWin>({}, false);
}

void GameScene::OnGameLose() {
  const HotStreakProfile* streak = ProfileManager::hotStreakProfile.get();
  // The streak popup needs an enabled profile, a level of at least 0 and an existing template. If
  // one of these fails, the lose popup opens directly.
  if (streak && streak->Enable() && streak->GetLevel() >= 0 && HasTemplate<IHotStreakLosePopup>()) {
    engine::Ref<GameScene> self = this;
    const bool opened = OpenPopup<IHotStreakLosePopup>([self](IHotStreakLosePopup* lost) {
      if (auto* p = dynamic_cast<Popup*>(lost))
        p->onClose.Add([self] {
          // The lose popup waits for the streak popup to close, so the two follow one another.
          if (GameScene* s = self.get()) s->OpenPopupGameLose();
        });
    });
    // Only a popup that really opened may take over; otherwise control falls through and the
    // player still gets the lose popup.
    if (opened) return;
  }
  OpenPopupGameLose();
}

void GameScene::OpenPopupGameLose() { OpenPopup<PopupGameLose>(); }

void GameScene::OnPopupOutOfLife() { OpenPopup<IOutOfLifePopup>(); }

void GameScene::ShowTapToSkip() {
  // The hint appears only at normal speed, so it stays away at timeScale 0, for example, where the
  // pause panel has stopped the game.
  if (engine::Time::timeScale != 1 || !txtTapToSkip.IsPresent()) return;
  txtTapToSkip->SetEnabled(true);
  if (GameManager* gm = GameManager::instance()) txtTapToSkip->text = gm->GetText("Message/Tap_Screen_To_Skip");
}

void GameScene::HideTapToSkip() {
  if (txtTapToSkip.IsPresent()) txtTapToSkip->SetEnabled(false);
}

void GameScene::ShowSkipStory(std::function<void()> skipAction) {
  engine::Button* button = btnSkipStory.get();
  if (!button) return;
  button->gameObject()->SetActive(true);
  engine::Ref<GameScene> self = this;
  button->onClick.AddListener([self, skipAction] {
    // The action runs before the scene is looked up, so if it ends the scene, the hiding is
    // skipped.
    if (skipAction) skipAction();
    if (GameScene* s = self.get()) s->HideSkipStory();
  });
}

void GameScene::HideSkipStory() {
  engine::Button* button = btnSkipStory.get();
  if (!button) return;
  // Each ShowSkipStory adds a listener; clearing them here keeps the next story's button from
  // running an earlier skip action.
  button->onClick.RemoveAllListeners();
  button->gameObject()->SetActive(false);
}

bool GameScene::IsGameReady() const { return GameManager::isInit; }

int GameScene::LevelCount() const {
  GameManager* gm = GameManager::instance();
  // A missing manager and a count of 0 or less both give -1.
  return gm && gm->levelCount > 0 ? gm->levelCount : -1;
}

void GameScene::Register(std::function<std::unique_ptr<GameSceneLevel>()> buildLevel) {
  engine::World::Get().RegisterScene(kSceneName, [buildLevel] {
    // The counter and the board's statics outlive a scene, so they are reset before the new level
    // part is built; resetting them later could wipe what that part has set up.
    CPanel::ResetCount();
    // The profile store and the app clock with its lives and membership tasks run on.
    GameSceneLevel::ClearBoardStatics();
    std::unique_ptr<GameSceneLevel> levelPart = buildLevel ? buildLevel() : nullptr;
    try {
      engine::GameObject* go = engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Scenes/Game"));
      GameScene* scene = go ? go->GetComponent<GameScene>() : nullptr;
      // On this return the level part is still owned by the local pointer and is destroyed with
      // it.
      if (!scene) {
        Log::Error("the game scene has no GameScene component");
        return;
      }
      // Ownership moves to the scene first, and the level part then gets the scene as its flow, so
      // the scene outlives the calls made to it.
      scene->level = std::move(levelPart);
      if (scene->level) scene->level->SetFlow(*scene);
      // The game manager's switch decides whether the chip generators ask the smart colour
      // generator (the level part alone reads the same switch from Config/GameManager).
      if (GameManager* gm = GameManager::instance()) SlotGenerator::isUseSmartGenerator = gm->isUseSmartGenerator;
    } catch (const std::exception& e) {
      Log::Error("the game scene does not build: {}", e.what());
    }
  });
}

void GameScene::TrainStartGameRun() {
  if (TrainStartGame::HasMain()) TrainStartGame::main()->Run();
}

bool GameScene::TrainStartGameIsShow() const { return TrainStartGame::HasMain() && TrainStartGame::isShow; }

void GameScene::SetBearState(BearState state) {
  // The base is told as well, because GetBearState falls back to it while no mascot is ready.
  ILevelFlow::SetBearState(state);
  if (BearGameplay::HasMain()) BearGameplay::main()->SetState(state);
}

BearState GameScene::GetBearState() const {
  // Before its Start the mascot ignores SetState, so its own state would not show what was last
  // asked for.
  if (BearGameplay::HasMain() && BearGameplay::main()->IsInit) return BearGameplay::main()->state;
  return ILevelFlow::GetBearState();
}

engine::Routine GameScene::StoryPicShow() {
  engine::Ref<StoryPicView> view = StoryPicView::HasMain() ? StoryPicView::main() : nullptr;
  // Without a view the routine ends at once, and a caller waiting for it goes on without a story
  // page.
  if (!view) co_return;
  // The show runs as the view's own coroutine, and this one waits until it has finished.
  co_await view->StartCoroutine(view->Show(), "StoryPic");
}
