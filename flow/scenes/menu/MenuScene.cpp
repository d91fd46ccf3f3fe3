/*
 * Drives the menu from its opening clips to its popups. Awake decides which opening applies,
 * ShowGround places the first ground, and StartRoutine waits for the opening to finish before it
 * sets isInit, which most button handlers test first. Start also settles what the last level left
 * behind, wires the buttons and subscribes to the quest, inbox and once-a-second events. The
 * listener ids are kept so that OnDestroy can remove them. Badges, offers and notices are
 * refreshed by small methods called at start, from those events and when popups close.
 */
#include "flow/scenes/menu/MenuScene.h"

#include <algorithm>
#include <exception>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/settings/PopupSetting.h"
#include "flow/data/DataLoader.h"
#include "flow/popups/OnlinePopups.h"
#include "flow/popups/RetentionPopups.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "flow/services/InboxService.h"
#include "flow/services/RetentionService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/MapProfile.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/SpinProfile.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/LocalClock.h"
#include "kit/ui/ThisPlatform.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"

using engine::Log;

MenuScene* MenuScene::Instance() {
  // Normally Awake has set the reference. The scan serves calls made before that or after it was
  // cleared, and skips templates and destroyed objects so that only a live menu is taken.
  if (!instance_.IsPresent())
    for (engine::GameObject* go : engine::World::Get().objects())
      if (go && !go->isTemplate() && !go->IsDestroyed())
        if (auto* m = go->GetComponent<MenuScene>()) {
          instance_ = m;
          break;
        }
  return instance_.get();
}

// With a delay of 2.35 s, a clip of 1.5 s gives 1.5 and one of 4 s gives 2.35.
float MenuScene::ShowUiAfter(float backgroundClipLength) { return std::min(kShowUiDelay, backgroundClipLength); }

void MenuScene::Awake() {
  BaseScene::Awake();
  instance_ = this;
  // The listed grounds serve as templates: they stay inactive, and MakeGround switches on the copy
  // it makes.
  for (auto& g : groundMenus)
    if (g.IsPresent()) g->gameObject()->SetActive(false);
  if (ProfileManager::mapProfile) ProfileManager::mapProfile->CheckMap();
  MapProfile* map = ProfileManager::mapProfile.get();
  GameManager* gm = GameManager::instance();
  // A map change wins over the opening from the splash scene. Map 0 has no ground before it to
  // leave, so it does not count as a change.
  if (map && map->NextMap() && map->Map() >= 1) opening_ = Opening::MapChange;
  else if (gm && gm->PrevScene == GameManager::ENameSceneStay::SplashScreen) opening_ = Opening::FromSplash;
  else opening_ = Opening::None;
  // Only the splash opening holds StartRoutine through this flag; a map change is awaited
  // directly.
  isRunOpen = opening_ == Opening::FromSplash;
}

void MenuScene::ShowGround() {
  // The clips play once every animator of the scene is awake.
  if (bgAnimation.IsPresent()) bgAnimation->Play("Idle");
  const int index = ProfileManager::mapProfile ? ProfileManager::mapProfile->Map() : 0;
  switch (opening_) {
    case Opening::MapChange:
      // The player sees the map being left first. With Map() at 3, ground 2 idles here, and
      // MapChangeRoutine hides it and brings in ground 3.
      MakeGround(index - 1, GroundMenu::EAnim::Idle);
      break;
    case Opening::FromSplash:
      StartCoroutine(OpeningRoutine(), "Opening");
      break;
    case Opening::None:
      MakeGround(index, GroundMenu::EAnim::Idle);
      break;
  }
}

// Copies the map's ground under groundParent, or under the scene itself if that is unset, and
// makes it the current groundMenu. A map outside the list or an empty entry returns early and
// leaves groundMenu untouched, which is why callers clear it first when they replace a ground.
void MenuScene::MakeGround(int map, GroundMenu::EAnim anim) {
  if (map < 0 || size_t(map) >= groundMenus.size() || !groundMenus[size_t(map)].IsPresent()) return;
  engine::Transform* parent = groundParent.IsPresent() ? groundParent.get() : transform();
  engine::GameObject* go = engine::TemplateLibrary::Instantiate(groundMenus[size_t(map)]->gameObject(), parent);
  if (!go) return;
  go->SetActive(true);
  groundMenu = go->GetComponent<GroundMenu>();
  if (groundMenu.IsPresent()) groundMenu->PlayAnim(anim);
}

void MenuScene::Start() {
  ShowGround();
  BaseScene::Start();
  CurrentUser* user = CurrentUser::main();
  // A level left without a result: its life goes now, once, and the win streak drops a level.
  if (ProfileManager::userProfile && ProfileManager::userProfile->LiveDown()) {
    ProfileManager::userProfile->SetLiveDown(false);
    if (user) user->lifeSystem->BurnLife();
    if (ProfileManager::hotStreakProfile)
      ProfileManager::hotStreakProfile->SetWinStreak(ProfileManager::hotStreakProfile->WinStreak() - 1);
  }
  // Lives granted above the maximum are dropped (the maximum is the lives slot count).
  if (user) {
    const int most = user->Item(ItemID::lifeslot);
    // A slot count of 0 is treated as no limit, so it cannot wipe the lives. With 5 slots, 7 lives
    // become 5 and 4 stay 4.
    if (most > 0 && user->Item(ItemID::life) > most) {
      user->SetItem(ItemID::life, most);
      user->Save();
    }
  }
  if (AudioAssistant* audio = AudioAssistant::main())
    audio->PlayMusic(engine::Random::Range(0, 2) == 0 ? "Tazlet_Menu" : "Tazlet_Menu2");
  GameManager* gm = GameManager::instance();
  if (gm) gm->RegisterListenerNotification(this);
  if (btnSetting.IsPresent()) btnSetting->onClick.AddListener([this] { OnSetting(); });
  if (btnStart.IsPresent()) btnStart->onClick.AddListener([this] { OnStart(); });
  // The offers' buttons.
  if (btnPiggy.IsPresent()) btnPiggy->onClick = [this] { OnShowPiggy(); };
  if (btnReward.IsPresent()) btnReward->onClick = [this] { OnReward(); };
  if (btnVipMember.IsPresent()) btnVipMember->onClick.AddListener([this] { OnShowVipMember(); });
  if (btnTournament.IsPresent()) btnTournament->onClick.AddListener([this] { OnTournament(); });
  if (btnQuest.IsPresent()) btnQuest->onClick = [this] { OnChallenge(); };
  if (btnHotStreak.IsPresent()) btnHotStreak->onClick = [this] { OnBtnHotStreak(); };
  if (btnSpin.IsPresent()) btnSpin->onClick = [this] { OnOpenSpin(); };
  if (btnDaily.IsPresent()) btnDaily->onClick = [this] { OnDailyGift(); };
  CheckDaily();
  if (btnAlbum.IsPresent()) btnAlbum->onClick = [this] { OnAlbum(); };
  // The puzzle collection: opens at its unlock level, starts a picture at its start level.
  if (CollectPuzzleProfile* puzzle = ProfileManager::puzzleProfile.get())
    puzzle->CheckCollectPuzzle(FirebaseRemoteManager::isEnableCollectPuzzle(), DataLoader::LevelUnlock("CollectPuzzle"),
                               user ? user->level() : 1);
  if (btnLeaderboard.IsPresent()) btnLeaderboard->onClick.AddListener([this] { OnLeaderboard(); });
  if (gm) {
    // The event belongs to the game manager, not to this scene, so the listener holds a Ref and
    // checks it before use.
    engine::Ref<MenuScene> self(this);
    questListener_ = gm->OnTotalQuestCompleteChange.Add([self] {
      if (MenuScene* menu = self.get()) menu->ShowMsgQuest();
    });
    // Fires the event once by hand, so the badge shows quests that were completed before this menu
    // existed.
    gm->OnTotalQuestCompleteChange.Invoke();
  }
  if (btnInbox.IsPresent()) btnInbox->onClick.AddListener([this] { OnShowInbox(); });
  {
    engine::Ref<MenuScene> self(this);
    inboxListener_ = InboxService::Get().AddChangedListener([self] {
      if (MenuScene* menu = self.get()) menu->OnShowMsgInbox();
    });
  }
  CheckFreeGift();
  ShowPiggyBank();
  if (number.IsPresent() && gm)
    number->text = gm->GetTextLocalization("Level", std::to_string(user ? user->level() : 1));
  StartCoroutine(StartRoutine(), "MenuStart");
  Morvi::Leaderboard::LeaderboardManager::instance()->PushStars();
  FirebaseDatabaseManager::Instance().FirstStartBackup();
}

engine::Routine MenuScene::StartRoutine() {
  // Returns at once when there is no map change, so the line costs nothing in the other openings.
  co_await StartCoroutine(MapChangeRoutine(), "MapChange");
  while (isRunOpen) co_await engine::NextFrame();
  // From here the handlers that test isInit respond. LockFeature waits for the current scene's
  // flag of the same name before it plays an unlock clip.
  isInit = true;
  if (animLife.IsPresent()) animLife->SetEnabled(true);
  if (animCoin.IsPresent()) animCoin->SetEnabled(true);
  if (GameManager* gm = GameManager::instance()) {
    // The first menu start of a new day invites a player of level 5 to 11 to the social login.
    CurrentUser* user = CurrentUser::main();
    const int level = user ? user->level() : 1;
    if (gm->isNewDay && level > 4 && level <= 11 && gm->ETypeLogin != TypeLogin::Facebook &&
        !engine::PlayerPrefs::HasKey(kLoginRewardFirstTimeKey) &&
        engine::Resources::Exists(std::string(kLoginRewardPopup) + ".json"))
      OpenPopup<ILoginRewardPopup>();
    // Cleared whether or not the invitation opened, so a later menu start on the same day does not
    // ask again.
    gm->isNewDay = false;
  }
  OnShowSettingCounter();
  OnShowMsgInbox();
  ShowHotStreak();
  CheckSpinNotice();
  // With stars to fly into the chest, the chest's button plays the intro once they have landed.
  if (btnStartAnim.IsPresent() && RetentionService::Get().StarsToCollect() <= 0) btnStartAnim->AwakeAnim({});
  CheckQuestTutorials();
  // A piece won by the last level, or a complete picture to claim.
  if (const CollectPuzzleProfile* puzzle = ProfileManager::puzzleProfile.get();
      puzzle && (puzzle->IsUnlockAll() || puzzle->NewPuzzleUnlockId() >= 0))
    OpenPopup<ICollectPuzzlePopup>();
  RetentionService::Get().LoadLevelRewards();
}

// Points the hand at the quest button when the player stands exactly at a feature's unlock level
// and has not been shown it. A feature unlocked at 8 is pointed out at level 8, not at 9. One call
// handles one feature: if both unlock at the same level, the daily quest comes first and the
// achievement is left for the next call.
bool MenuScene::CheckQuestTutorials() {
  GameManager* gm = GameManager::instance();
  if (gm && gm->isUnlockAll) return false;
  const int level = CurrentUser::main() ? CurrentUser::main()->level() : 1;
  for (auto [feature, key] : {std::pair{"DailyQuest", kTutorialDailyQuest}, {"Achievement", kTutorialAchievement}}) {
    if (DataLoader::LevelUnlock(feature) != level || engine::PlayerPrefs::GetInt(key, 0) != 0) continue;
    // The value 1 also tells OnChallenge that there may be a hand to hide.
    engine::PlayerPrefs::SetInt(key, 1);
    if (btnQuest.IsPresent()) OnShowHand(btnQuest->transform(), {0, 0, 0});
    return true;
  }
  return false;
}

void MenuScene::PlayUi(bool show) {
  if (!uiAnimation.IsPresent()) return;
  // Tall screens use the "X" states where the animator has them and fall back to the plain ones
  // otherwise.
  const bool tall = ThisPlatform::IsIphoneX();
  uiAnimation->Play(show ? (tall && uiAnimation->HasState("ShowX") ? "ShowX" : "Show")
                         : (tall && uiAnimation->HasState("HideX") ? "HideX" : "Hide"));
}

// Expects the caller to have started the background's clip. It ends together with the interface's
// own clip, so a caller that awaits it knows the interface has finished arriving.
engine::Routine MenuScene::ShowUiWithBackground() {
  // The interface shows 2.35 s into the background's clip, or when the clip ends if sooner.
  float delay = kShowUiDelay;
  bool shown = false;
  while (bgAnimation.IsPresent() && bgAnimation->isPlaying()) {
    // The shown flag keeps the interface clip from restarting on each frame after the delay has
    // run out.
    if (!shown && delay <= 0) {
      PlayUi(true);
      shown = true;
    }
    co_await engine::NextFrame();
    delay -= engine::Time::deltaTime;
  }
  // Covers a background clip that ended before the delay, and a scene without a background
  // animator.
  if (!shown) PlayUi(true);
  if (groundMenu.IsPresent()) groundMenu->PlayAnim(GroundMenu::EAnim::Idle);
  if (bgAnimation.IsPresent()) bgAnimation->Play("Idle");
  co_await engine::NextFrame();
  while (uiAnimation.IsPresent() && uiAnimation->isPlaying()) co_await engine::NextFrame();
}

engine::Routine MenuScene::OpeningRoutine() {
  // Keeps the interface in its "Off" state until ShowUiWithBackground plays its arrival.
  if (uiAnimation.IsPresent()) uiAnimation->Play("Off");
  if (groundMenu.IsPresent()) engine::GameObject::Destroy(groundMenu->gameObject());
  groundMenu = nullptr;
  MakeGround(ProfileManager::mapProfile ? ProfileManager::mapProfile->Map() : 0, GroundMenu::EAnim::Show);
  if (bgAnimation.IsPresent()) bgAnimation->Play("Show");
  if (khiCau.IsPresent()) khiCau->PlayAnim(KhiCauMenu::EAmim::Open);
  co_await StartCoroutine(ShowUiWithBackground(), "ShowUi");
  // Releases StartRoutine, which polls this flag; it must come after the interface has arrived.
  isRunOpen = false;
}

engine::Routine MenuScene::MapChangeRoutine() {
  MapProfile* map = ProfileManager::mapProfile.get();
  // The same condition as in Awake, needed here because StartRoutine runs this for each opening.
  if (!map || !map->NextMap() || map->Map() < 1) co_return;
  // Cleared before the clips, so a menu left halfway does not play the same change again.
  map->SetNextMap(false);
  PlayUi(false);
  co_await engine::NextFrame();
  while (uiAnimation.IsPresent() && uiAnimation->isPlaying()) co_await engine::NextFrame();
  if (khiCau.IsPresent()) khiCau->PlayAnim(KhiCauMenu::EAmim::ChangeGround);
  if (bgAnimation.IsPresent()) bgAnimation->Play("Hide");
  // Background, vehicle and old ground leave together, after the interface is gone. The wait below
  // follows the background's clip, and its end is the moment the grounds are swapped.
  if (groundMenu.IsPresent()) groundMenu->PlayAnim(GroundMenu::EAnim::Hide);
  co_await engine::NextFrame();
  while (bgAnimation.IsPresent() && bgAnimation->isPlaying()) co_await engine::NextFrame();
  if (groundMenu.IsPresent()) engine::GameObject::Destroy(groundMenu->gameObject());
  // MakeGround may return without a new ground; a cleared reference keeps the later Idle call from
  // reaching the destroyed one.
  groundMenu = nullptr;
  MakeGround(map->Map(), GroundMenu::EAnim::Show);
  if (bgAnimation.IsPresent()) bgAnimation->Play("Show");
  co_await StartCoroutine(ShowUiWithBackground(), "ShowUi");
}

void MenuScene::Update() { HandleBackKey(); }

void MenuScene::ShowMsgQuest() {
  // The badge is hidden at zero, but the text is still written, so it is current whenever the
  // badge returns.
  const int total = RetentionService::Get().TotalQuestComplete();
  if (objCircleQuest.IsPresent()) objCircleQuest->SetActive(total > 0);
  if (txtMsgCounterQuest.IsPresent()) txtMsgCounterQuest->text = std::to_string(total);
}

void MenuScene::OnShowMsgInbox() {
  const int total = InboxService::Get().TotalMessageInbox();
  if (objCircleInbox.IsPresent()) objCircleInbox->SetActive(total > 0);
  if (txtMsgCounter.IsPresent()) txtMsgCounter->text = std::to_string(total);
}

void MenuScene::OnShowInbox() {
  // Taps during the opening clips are dropped, not queued. The other handlers with this test work
  // the same way.
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Inbox", "", "");
  OpenPopup<IInboxPopup>();
}

void MenuScene::OnChallenge() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Achievement", "", "");
  // The stored flags stay at 1, so the hand is told to hide on later presses too, not just on the
  // first.
  if (engine::PlayerPrefs::GetInt(kTutorialDailyQuest, 0) == 1 ||
      engine::PlayerPrefs::GetInt(kTutorialAchievement, 0) == 1)
    OnDisableHand();
  OpenPopup<IChallengePopup>();
}

void MenuScene::OnAlbum() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Album", "", "");
  const CollectPuzzleProfile* puzzle = ProfileManager::puzzleProfile.get();
  // Until the puzzle collection is enabled, this button leads to the challenge popup instead.
  if (puzzle && puzzle->Enable()) OpenPopup<ICollectPuzzlePopup>();
  else OpenPopup<IChallengePopup>();
}

void MenuScene::OnLeaderboard() {
  if (!isInit) return;
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Leaderboard", "", "");
  OpenPopup<ILeaderboardPopup>();
}

void MenuScene::OnDestroy() {
  BaseScene::OnDestroy();
  // An exception from these removals is logged here, so the instance and isInit are still reset
  // below.
  try {
    if (GameManager* gm = GameManager::instance()) {
      gm->RemoveListenerNotification();
      // Ids start to matter only once a listener was added; a negative one means there is nothing
      // to remove.
      if (questListener_ >= 0) gm->OnTotalQuestCompleteChange.Remove(questListener_);
      if (secondListener_ >= 0) gm->RemoveEventNextSecond(secondListener_);
    }
    questListener_ = -1;
    if (inboxListener_ >= 0) InboxService::Get().RemoveChangedListener(inboxListener_);
    inboxListener_ = -1;
    secondListener_ = -1;
  } catch (const std::exception& e) {
    Log::Error("Menu Exception {}", e.what());
  }
  // Another menu may have put itself here in its Awake; only the own entry is cleared.
  if (instance_.get() == this) instance_ = nullptr;
  isInit = false;
}

void MenuScene::OnSetupIphoneX() {
  BaseScene::OnSetupIphoneX();
  // The offsets below replace the layout's positions on tall screens only; other screens keep what
  // the template holds.
  if (!ThisPlatform::IsIphoneX()) return;
  if (rectTopUI.IsPresent()) rectTopUI->anchoredPosition.y = -530;
  if (rectLeftUI.IsPresent()) rectLeftUI->anchoredPosition.y = -373.6f;
  if (rectRightUI.IsPresent()) rectRightUI->anchoredPosition.y = -296;
  if (rectBottomUI.IsPresent()) rectBottomUI->anchoredPosition.y = 50;
}

void MenuScene::OnStart() {
  // Stars on their way to the chest: Play waits for them.
  if (RetentionService::Get().StarsToCollect() > 0) return;
  if (GameManager* gm = GameManager::instance()) gm->typeGame = ETypeGame::Tazlet_Vrome;
  // The click animation starts before the level start is asked for, so the button answers the
  // press first.
  if (btnStartAnim.IsPresent()) btnStartAnim->OnClick();
  OnStartLevel();
}

void MenuScene::OnSetting() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Setting", "", "");
  OpenPopup<PopupSetting>();
}

void MenuScene::OnShowSettingCounter() {
  // The badge stands for a single notice, hence the fixed "1", and it stays until the preference
  // is set to something other than 0.
  const bool show = engine::PlayerPrefs::GetInt("showTutGiftCode", 0) == 0;
  if (objCircleSetting.IsPresent()) objCircleSetting->SetActive(show);
  if (txtSettingCounter.IsPresent()) txtSettingCounter->text = "1";
}

// ---- the offers ----

void MenuScene::OnShowPiggy() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Piggy", "", "");
  OpenPopup<IPiggyBankPopup>();
}

void MenuScene::OnTournament() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Tournament", "", "");
  OpenPopup<ITournamentPopup>();
}

void MenuScene::OnShowVipMember() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_VipMember", "", "");
  OpenPopup<IVipPopup>();
}

void MenuScene::OnReward() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_FreeGift", "", "");
  engine::Ref<MenuScene> self(this);
  OpenPopup<IVideoRewardPopup>([self](IVideoRewardPopup* reward) {
    // The close event is on the Popup base, not reached through the interface, hence the cast.
    // When the popup closes, the button is checked again, since the gift may have been taken in
    // it.
    if (auto* p = dynamic_cast<Popup*>(reward))
      p->onClose.Add(p, [self] {
        if (self.IsPresent()) self->CheckFreeGift();
      });
  });
}

void MenuScene::OnShowVideo() {
  if (!isInit) return;
  // A missing or hidden gift button means there is nothing to offer, so the call goes straight to
  // the level start.
  if (!btnReward.IsPresent() || !btnReward->gameObject()->activeSelf()) {
    OnStartLevel();
    return;
  }
  OpenPopup<IVideoRewardPopup>();
}

void MenuScene::CheckFreeGift() {
  if (!btnReward.IsPresent()) return;
  const bool neverSpent = FirebaseRemoteManager::isUserNotSpend();
  // Both must hold: today's gift is not taken yet, and the player counts as one who has not spent.
  btnReward->gameObject()->SetActive(engine::PlayerPrefs::GetInt("getfreegift.today", 0) == 0 && neverSpent);
}

void MenuScene::ShowPiggyBank() {
  PiggyBankProfile* bank = ProfileManager::piggyBankProfile.get();
  // A locked bank leaves label and fill as the template has them.
  if (!bank || !bank->Unlocked()) return;
  if (txtPiggyCoin.IsPresent()) txtPiggyCoin->text = bank->ToString();
  if (imgFillPiggy.IsPresent()) imgFillPiggy->fillAmount = bank->Rate();
}

void MenuScene::Register() {
  engine::World::Get().RegisterScene(kSceneName, [] {
    // A template that fails to load or build is logged, and the exception does not reach the code
    // that opens the scene.
    try {
      engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Scenes/MenuScene"));
    } catch (const std::exception& e) {
      Log::Error("the menu does not build: {}", e.what());
    }
  });
}

// ---- the win streak, the lucky spin and the daily gift ----

namespace {
// These give null while the profiles are not open; callers read that as no streak and no
// cool-down.
HotStreakProfile* Streak() { return ProfileManager::IsOpen() ? ProfileManager::hotStreakProfile.get() : nullptr; }
SpinProfile* Spin() { return ProfileManager::IsOpen() ? ProfileManager::spinProfile.get() : nullptr; }
}  // namespace

void MenuScene::OnBtnHotStreak() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_HotStreak", "", "");
  OpenPopup<IHotStreakPopup>();
}

void MenuScene::ShowHotStreak() {
  GameManager* gm = GameManager::instance();
  // The id also serves as the guard: a second call refreshes the display but adds no second
  // listener.
  if (gm && secondListener_ < 0) {
    engine::Ref<MenuScene> self(this);
    secondListener_ = gm->AddEventNextSecond([self](DateTime) {
      MenuScene* menu = self.get();
      if (!menu) return;
      menu->ShowTimeHotStreak(LocalClock::NowSeconds());
      // A cool-down that ended this second lets the spin's notice run again.
      const SpinProfile* spin = Spin();
      const bool cooling = spin && spin->IsCoolingDown();
      // spinCooling_ holds the state of the second before. If it was cooling at second 10 and is
      // not at 11, the notice is checked once at 11; at 12 both are false and nothing runs.
      if (menu->spinCooling_ && !cooling) menu->CheckSpinNotice();
      menu->spinCooling_ = cooling;
    });
  }
  const SpinProfile* spin = Spin();
  // Sets the starting state for that comparison, so a spin that is already free does not look like
  // a cool-down just ended.
  spinCooling_ = spin && spin->IsCoolingDown();
  ShowTimeHotStreak(LocalClock::NowSeconds());
}

void MenuScene::ShowTimeHotStreak(std::int64_t nowSeconds) {
  const HotStreakProfile* streak = Streak();
  const bool running = streak && streak->Enable();
  if (objHotStreak.IsPresent()) objHotStreak->SetActive(running);
  // The streak keeps its end time, not the time left: an end at 1000 seen at 940 gives a countdown
  // of 60.
  if (running && txtHotStreak.IsPresent()) txtHotStreak->text = LocalClock::Countdown(streak->Time() - nowSeconds);
}

void MenuScene::OnOpenSpin() {
  if (!isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Spin", "", "");
  engine::Ref<MenuScene> self(this);
  OpenPopup<ISpinPopup>(
      [self](ISpinPopup* spin) {
        auto* p = dynamic_cast<Popup*>(spin);
        if (!p) return;
        // A spin made in the popup can start the cool-down, so the notice is chosen again on
        // closing.
        p->onClose.Add([self] {
          if (MenuScene* menu = self.get()) menu->CheckSpinNotice();
        });
      },
      true);
}

void MenuScene::CheckSpinNotice() {
  const CurrentUser* user = CurrentUser::main();
  // The unlock level itself counts as unlocked; below it the notice keeps its present state.
  if (!user || user->level() < DataLoader::LevelUnlock("Spin")) return;
  StartCoroutine(SpinNoticeRoutine(), "SpinNotice");
}

engine::Routine MenuScene::SpinNoticeRoutine() {
  while (LockFeature::firstOpenCount > 0) co_await engine::NextFrame();
  // Read after the wait for the unlock clips, so the state matches the cool-down at the moment of
  // playing.
  const SpinProfile* spin = Spin();
  const std::string state = spin && spin->IsCoolingDown() ? "Idle" : "Run";
  if (animSpinNotice.IsPresent() && animSpinNotice->HasState(state)) animSpinNotice->Play(state);
}

// Undoes both things OnDailyGift does to the button, the hiding and the blocked touch, as long as
// today's gift is not taken.
void MenuScene::CheckDaily() {
  if (!btnDaily.IsPresent()) return;
  btnDaily->gameObject()->SetActive(engine::PlayerPrefs::GetInt("getdailygift.today", 0) == 0);
  if (btnDaily->button.IsPresent()) btnDaily->button->interactable = true;
}

void MenuScene::OnDailyGift() {
  if (!isInit || !btnDaily.IsPresent()) return;
  // Today's gift counts as taken once its reward is stored (the popup does it), not at this tap:
  // a popup left without a claim leaves the gift for later today.
  if (btnDaily->button.IsPresent()) btnDaily->button->interactable = false;
  engine::Ref<MenuScene> self(this);
  const bool opened = OpenPopup<IDailyGiftPopup>(
      [self](IDailyGiftPopup* gift) {
        auto* p = dynamic_cast<Popup*>(gift);
        if (MenuScene* menu = self.get(); menu && menu->btnDaily.IsPresent())
          menu->btnDaily->gameObject()->SetActive(false);
        if (p)
          p->onClose.Add([self] {
            // An unclaimed gift brings the button back here; a claimed one has set the preference,
            // and the button stays hidden.
            if (MenuScene* menu = self.get()) menu->CheckDaily();
          });
      },
      false);
  // No popup means no close event, so the button is restored here.
  if (!opened) CheckDaily();
}
