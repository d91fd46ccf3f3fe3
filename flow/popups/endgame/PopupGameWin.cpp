/*
 * Plays the win as a chain of animations and routines, each starting the next when it completes:
 * stars and score, victory loops, piggy bank, hot streak, buttons. Start settles the star count
 * and the unlocks first, because the later steps choose their branch from them. Steps that do not
 * apply are passed over, and the chain ends in IEShowButton, which shows Continue and releases the
 * level report. A double click sets _isSkip, which speeds up time and makes the remaining steps
 * take their short branch.
 */
#include "flow/popups/endgame/PopupGameWin.h"

#include <algorithm>

#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "flow/data/DataLoader.h"
#include "flow/scenes/game/GameScene.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "flow/services/RetentionService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/leaderboard/LeaderboardManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"

using engine::Log;

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}
bool PiggyUnlocked() { return ProfileManager::piggyBankProfile && ProfileManager::piggyBankProfile->Unlocked(); }
}  // namespace

// filled keeps only the latest answer, so after Start it tells whether the third star was reached.
bool PopupGameWin::GetStar(StarType star) {
  filled = StarReached(star, fromCurrentScore);
  return filled;
}

int PopupGameWin::GetSkinVictory(GameManager::Language language) {
  switch (language) {
    case GameManager::Language::Spanish:
      return 6;
    case GameManager::Language::France:
      return 5;
    case GameManager::Language::Italian:
      return 7;
    case GameManager::Language::Japan:
      return 4;
    case GameManager::Language::Korea:
      return 3;
    case GameManager::Language::Portuguese:
      return 2;
    default:
      return 1;
  }
}

void PopupGameWin::Start() {
  BasePopupEndGame::Start();
  engine::Time::timeScale = 1;
  if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic("");
  AudioAssistant::Shot("Tazlet_VictoryLongVersion");
  // Each star reached adds 1: a score that reaches the first and second but not the third gives 2.
  _numStar = int(GetStar(StarType::First)) + int(GetStar(StarType::Second)) + int(GetStar(StarType::Third));
  if (const SessionInfo* session = SessionInfo::current.get())
    if (const LevelRule* rule = session->rule.get()) movesUsed = rule->usedMoveVrome;

  engine::Ref<PopupGameWin> self = this;
  if (engine::SkeletonAnimation* victory = skelGraphVictory.get()) {
    victory->Initialize(false);
    victory->gameObject()->SetActive(true);
    victory->complete.Add(this, [self](engine::TrackEntry& e) {
      if (PopupGameWin* p = self.get()) p->OnVictoryComPlete(e.name());
    });
    GameManager* gm = GameManager::instance();
    const int skin = GetSkinVictory(gm ? gm->language : GameManager::Language::English);
    // An index beyond the skeleton's skins leaves its current skin in place.
    if (const engine::SkeletonData* data = victory->skeletonData(); data && size_t(skin) < data->skins.size())
      victory->SetSkin(data->skins[size_t(skin)]);
  }
  countLoopVictoryAnim = 0;
  StartCoroutine(VictoryOpening(), "VictoryOpening");

  if (btnButtonShare.IsPresent()) {
    btnButtonShare->onClick.AddListener([] { Log::Info("Share screenshot"); });
    btnButtonShare->gameObject()->SetActive(false);
  }
  if (btnButtonContinue.IsPresent()) {
    btnButtonContinue->onClick.AddListener([self] {
      if (PopupGameWin* p = self.get()) p->OnContinue();
    });
    btnButtonContinue->gameObject()->SetActive(false);
  }
  if (btnButtonMenu.IsPresent()) btnButtonMenu->gameObject()->SetActive(false);
  // Has to run before the animations get to ShowPiggy and IEShowHotStreak, which read the
  // first-unlock flags set here.
  CheckUnlock();
  totalStar = _numStar;
  // The stars for the star chest, the chest of the level passed.
  RetentionService::Get().OnLevelWon(_numStar, PlayerLevel() - 1);
  // Covers a close while the skip still has time running at 3.
  onClose.Add([] { engine::Time::timeScale = 1; });
  if (ProfileManager::userProfile) {
    const GameManager* gm = GameManager::instance();
    UserProfile& profile = *ProfileManager::userProfile;
    // The win's stars are added to the stored total: 40 and a win of 3 give 43. This line must run
    // once per win, as it does not check for a repeat.
    profile.SetStarData(profile.StarData(gm ? gm->levelCount : 0) + totalStar);
    if (const SessionInfo* session = SessionInfo::current.get())
      Morvi::Leaderboard::LeaderboardApi::AddWin(session->level());
    Morvi::Leaderboard::LeaderboardManager::instance()->PushStars();
  }
  // The player's level has already moved on when the popup opens: after winning level 12 it is 13,
  // and 12 is reported.
  FirebaseAnalyticsManager::instance().Props_storyLevel(PlayerLevel() - 1);
}

// Runs when the popup object goes, so the level is sent whichever way the popup was left.
void PopupGameWin::OnDestroy() {
  Popup::OnDestroy();
  FirebaseDatabaseManager::Instance().OnLevelWon(PlayerLevel());
}

void PopupGameWin::CheckUnlock() {
  const SessionInfo* session = SessionInfo::current.get();
  Log::Info("win level:{}_next:{}", session ? session->level() : 0, PlayerLevel());
  HotStreakProfile* streak = ProfileManager::hotStreakProfile.get();
  // The test is >= and not ==, so a player already past the unlock level still gets the feature at
  // the next win. Once the profile is marked, later wins do not raise the first-time flag again.
  if (streak && !streak->Unlock() && PlayerLevel() >= DataLoader::LevelUnlock("Powerstreak")) {
    streak->SetUnlock(true);
    _firstEnableHotStreak = true;
  }
  PiggyBankProfile* piggy = ProfileManager::piggyBankProfile.get();
  if (piggy && !piggy->Unlocked() && PlayerLevel() >= DataLoader::LevelUnlock("Piggy_Bank")) {
    piggy->SetUnlocked(true);
    _firstEnablePiggyBank = true;
  }
}

engine::Routine PopupGameWin::VictoryOpening() {
  co_await engine::NextFrame();
  engine::Ref<PopupGameWin> self = this;
  if (engine::SkeletonAnimation* star = skelGraphStar.get()) {
    star->Initialize(false);
    star->gameObject()->SetActive(true);
    // The skin index is the star count itself, 0 to 3.
    if (const engine::SkeletonData* data = star->skeletonData(); data && size_t(_numStar) < data->skins.size())
      star->SetSkin(data->skins[size_t(_numStar)]);
    // Listeners are added before the animation is set below, so none of its events are missed.
    star->event.Add(this, [self](engine::TrackEntry&, const engine::SkeletonEventData& e) {
      if (PopupGameWin* p = self.get()) p->OnStarEvent(e.name);
    });
    star->complete.Add(this, [self](engine::TrackEntry& e) {
      if (PopupGameWin* p = self.get()) p->OnStarComplete(e.name());
    });
  }
  // The stars drop into place.
  co_await engine::Seconds(1);
  Show(objFxVictoryFirework, true);
  if (skelGraphStar.IsPresent()) skelGraphStar->SetAnimation(0, animStarStart, false);
  if (skelGraphVictory.IsPresent()) skelGraphVictory->SetAnimation(0, animVictoryStart, false);
  AudioAssistant::Shot("Cheers");
  co_await ScoreCountUp();
}

engine::Routine PopupGameWin::ScoreCountUp() {
  const SessionInfo* session = SessionInfo::current.get();
  const int score = session ? session->Score() : 0;
  // A hundredth of the score per frame, but at least 1. A score of 12345 goes up by 123 and ends
  // on the 101st step, where min cuts it to the exact value; a score of 50 takes 50 steps of 1. A
  // score of 0 is written once and the loop ends.
  const int step = std::max(1, score / 100);
  int shown = 0;
  GameManager* gm = GameManager::instance();
  while (true) {
    shown = std::min(score, shown + step);
    if (txtScore.IsPresent() && gm) txtScore->text = gm->GetTextLocalization("ScoreVal", std::to_string(shown));
    if (shown >= score) break;
    co_await engine::NextFrame();
  }
}

void PopupGameWin::OnStarEvent(const std::string& name) {
  auto burst = [&](int needed, size_t index) {
    // The event name alone does not light a star: with 2 stars, "sao3" gives no sound and no
    // effect.
    if (_numStar < needed) return;
    AudioAssistant::Shot("Tazet_WinStar");
    if (index < fxStarOpens.size()) Show(fxStarOpens[index], true);
  };
  if (name == "sao1") burst(1, 0);
  else if (name == "sao2") burst(2, 1);
  else if (name == "sao3") burst(3, 2);
}

void PopupGameWin::OnStarComplete(const std::string& name) {
  if (name == animStarStart && skelGraphStar.IsPresent()) skelGraphStar->SetAnimation(0, animStarIdle, true);
}

// Moves the victory skeleton along: the opening, then one of two loops, then the closing
// animation, whose end starts the piggy bank step.
void PopupGameWin::OnVictoryComPlete(const std::string& name) {
  engine::SkeletonAnimation* victory = skelGraphVictory.get();
  if (!victory) return;
  if (name == animVictoryStart) {
    // Skipping becomes possible only now, once the opening has played to its end.
    _canSkip = true;
    victory->SetAnimation(0, engine::Random::Range(0, 2) == 0 ? animVictory1 : animVictory2, true);
  } else if (name == animVictory1 || name == animVictory2) {
    // complete comes at the end of every pass of a looping animation, so this counts passes: with
    // a total of 2, the second pass leads to the closing animation.
    if (++countLoopVictoryAnim >= totalLoopVictoryAnim) {
      countLoopVictoryAnim = 0;
      victory->SetAnimation(0, animComplete2, false);
    }
  } else if (name == animComplete2) {
    ShowPiggy();
  }
}

int PopupGameWin::PiggyCapacity() const {
  return ProfileManager::piggyBankProfile ? ProfileManager::piggyBankProfile->PiggyMaxCoin()
                                          : PiggyBankProfile::kBaseCapacity;
}

int PopupGameWin::PiggyCoins() const {
  return ProfileManager::piggyBankProfile ? ProfileManager::piggyBankProfile->PiggyCoin() : 0;
}

void PopupGameWin::AddPiggyCoins(int coins) {
  if (!ProfileManager::piggyBankProfile) return;
  ProfileManager::piggyBankProfile->SetPiggyCoin(PiggyCoins() + coins);
}

void PopupGameWin::RefreshPiggyLabel() {
  if (txtPiggyCoin.IsPresent() && ProfileManager::piggyBankProfile)
    txtPiggyCoin->text = ProfileManager::piggyBankProfile->ToString();
}

void PopupGameWin::ShowPiggy() {
  // Passes over the piggy bank when it is locked, was unlocked by this very win, has no stars to
  // collect or was skipped. The chain still has to go on to the hot streak, or the Continue button
  // would not appear.
  if (!PiggyUnlocked() || _firstEnablePiggyBank || _numStar == 0 || _isSkip) {
    // A skipped sequence puts the stars in the piggy bank at once, but only in an unlocked one.
    if (_isSkip && PiggyUnlocked()) AddPiggyCoins(_numStar);
    StartCoroutine(IEShowHotStreak(), "IEShowHotStreak");
    return;
  }
  engine::SkeletonAnimation* piggy = skelGraphPiggy.get();
  if (!piggy) {
    // With no skeleton there are no events to pay the coins in, so they are added in one go.
    AddPiggyCoins(_numStar);
    StartCoroutine(IEShowHotStreak(), "IEShowHotStreak");
    return;
  }
  engine::Ref<PopupGameWin> self = this;
  piggy->Initialize(false);
  piggy->gameObject()->SetActive(true);
  // On this path the coins come from the animation's events, so _numStar must not be added here as
  // well.
  piggy->event.Add(this, [self](engine::TrackEntry&, const engine::SkeletonEventData& e) {
    if (PopupGameWin* p = self.get()) p->OnPiggyEvent(e.name);
  });
  piggy->complete.Add(this, [self](engine::TrackEntry& e) {
    if (PopupGameWin* p = self.get()) p->OnPiggyComplete(e.name());
  });
  // Skin 2 is for a full bank and skin 1 for the rest: at a capacity of 500, 499 coins give 1 and
  // 500 give 2.
  const size_t skin = PiggyCoins() >= PiggyCapacity() ? 2 : 1;
  if (skin < skinPiggys.size()) piggy->SetSkin(skinPiggys[skin]);
  piggy->SetAnimation(0, animPiggyStart, false);
  if (txtPiggyCoin.IsPresent()) txtPiggyCoin->SetEnabled(true);
  RefreshPiggyLabel();
}

void PopupGameWin::OnPiggyEvent(const std::string& name) {
  if (name == "tien") {
    // One coin per "tien" event, so the number of such events in the clip decides the total. The
    // sound is chosen after adding: the coin that brings 499 to 500 already plays the full one.
    AddPiggyCoins(1);
    RefreshPiggyLabel();
    AudioAssistant::Shot(PiggyCoins() >= PiggyCapacity() ? "Tazet_Piggybankfull" : "Tazet_Piggybankcollect");
  } else if (name == "1" && PiggyCoins() >= PiggyCapacity() && skinPiggys.size() > 2 && skelGraphPiggy.IsPresent()) {
    skelGraphPiggy->SetSkin(skinPiggys[2]);
  }
}

void PopupGameWin::OnPiggyComplete(const std::string& name) {
  engine::SkeletonAnimation* piggy = skelGraphPiggy.get();
  if (!piggy) return;
  if (name == animPiggyStart) {
    // _numStar is 1 to 3 here, as ShowPiggy turns 0 away; what is neither 3 nor 2 is therefore 1.
    piggy->SetAnimation(0, _numStar == 3 ? animPiggy3Sao : _numStar == 2 ? animPiggy2Sao : animPiggy1Sao, false);
  } else if (name == animPiggy1Sao || name == animPiggy2Sao || name == animPiggy3Sao) {
    piggy->SetAnimation(0, animPiggyEnd, false);
  } else if (name == animPiggyEnd) {
    if (txtPiggyCoin.IsPresent()) txtPiggyCoin->SetEnabled(false);
    StartCoroutine(IEShowHotStreak(), "IEShowHotStreak");
  }
}

engine::Routine PopupGameWin::IEShowHotStreak() {
  const HotStreakProfile* streak = ProfileManager::hotStreakProfile.get();
  // The passed-over case still calls IEShowButton, since both ways out of this routine have to end
  // there.
  if (!streak || !streak->Enable() || _firstEnableHotStreak || _isSkip) {
    IEShowButton();
    co_return;
  }
  AudioAssistant::Shot("Tazet_WinstreakSuccess");
  Show(objHotStreak, true);
  engine::Animation* bar = animHotStreak.get();
  while (bar && bar->isPlaying()) co_await engine::NextFrame();
  // The fill of the bar: the thresholds 1, 3 and 6 wins split it into equal parts.
  const int level = streak->GetLevel();
  // Level 0 fills a third of the bar, level 1 two thirds and level 2 all of it; a negative level
  // means no threshold reached and an empty bar.
  const float rate = level < 0 ? 0.f : float(level + 1) / 3.f;
  float fill = 0;
  while (fill < rate && !_isSkip) {
    // The step is scaled by rate, so the fill takes about one second of deltaTime at any level: at
    // two thirds it also grows by two thirds per second.
    fill = std::min(rate, fill + engine::Time::deltaTime * rate);
    if (imgFillHotStreak.IsPresent()) imgFillHotStreak->fillAmount = fill;
    co_await engine::NextFrame();
  }
  // A skip leaves the loop early, so the final value is set here in any case.
  if (imgFillHotStreak.IsPresent()) imgFillHotStreak->fillAmount = rate;
  if (rate > 0) Show(objFxHotStreak, true);
  if (bar && bar->Play("HotStreakHightLight"))
    while (bar->IsPlaying("HotStreakHightLight")) co_await engine::NextFrame();
  if (level >= 0 && size_t(level) < objRewards.size()) Show(objRewards[size_t(level)], true);
  co_await engine::Seconds(2);
  if (bar && bar->Play("HotStreakClose"))
    while (bar->IsPlaying("HotStreakClose")) co_await engine::NextFrame();
  IEShowButton();
}

void PopupGameWin::IEShowButton() {
  // The buttons, the rating check and the unlock note come once, even if the chain arrives here
  // again.
  if (buttonsShown_) return;
  buttonsShown_ = true;
  // Ends the speed-up of a skip before the player gets the buttons.
  engine::Time::timeScale = 1;
  OnSubPopupCallback.Invoke(true);
  if (btnButtonContinue.IsPresent()) btnButtonContinue->gameObject()->SetActive(true);
  GameManager* gm = GameManager::instance();
  // The puzzle piece this win gave flies to the Continue button.
  if (const CollectPuzzleProfile* puzzle = ProfileManager::puzzleProfile.get();
      gm && puzzle && puzzle->hasNewPuzzle && btnButtonContinue.IsPresent())
    if (engine::Camera* camera = engine::Camera::main())
      if (auto* rect = btnButtonContinue->GetComponent<engine::UIRect>()) {
        const engine::Rect r = rect->GetScreenRect();
        // Aims at the middle of the button: a left edge of 100 and a width of 200 give x 200. z is
        // then set to 0 to keep the target on that plane.
        engine::Vector3 target = camera->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
        target.z = 0;
        gm->ShowCollectPuzzle(target, {});
      }
  const int level = PlayerLevel();
  std::string text;
  if (gm) {
    // A later match replaces an earlier one, so at most one note goes out per win, and the piggy
    // bank comes first when several apply. The level tests use ==, so those three are announced at
    // their exact level only.
    if (level == DataLoader::LevelUnlock("DailyQuest")) text = gm->GetText("Daily_Quest");
    if (level == DataLoader::LevelUnlock("Achievement")) text = gm->GetText("Achievement");
    if (level == DataLoader::LevelUnlock("Album")) text = gm->GetText("Feature/Album");
    if (_firstEnableHotStreak) text = gm->GetText("Feature/HotStreak");
    if (_firstEnablePiggyBank) text = gm->GetText("Feature/PiggyBank");
    if (!text.empty()) {
      NotificationData note;
      note.etype = NotificationData::EType::UnlockFeature;
      note.note = text;
      gm->PushNotification(note);
    }
  }
  // Set last, so the base OnQuestComplete sends the level report only after the unlock note has
  // been pushed.
  isCanShowNotification = true;
}

engine::Routine PopupGameWin::OnQuestComplete() {
  co_await BasePopupEndGame::OnQuestComplete();
  totalStar = _numStar;
}

void PopupGameWin::FillLevelEndReport(LevelEndReport& report) {
  report.won = true;
  report.stars = _numStar;
  if (const SessionInfo* session = SessionInfo::current.get()) report.score = session->Score();
  // The level's own count of the moves the win took.
  report.movesUsed = movesUsed;
  // When the scene exists, its count replaces the one taken from the rule in Start, which stays
  // only as the fallback.
  if (const GameScene* scene = GameScene::Instance()) {
    report.movesUsed = scene->LastMoveCount;
    report.wonOnLastMove = scene->wonOnLastMove;
  }
}

// Works once per opened window, as it clears _canSkip. ShowPiggy and IEShowHotStreak read _isSkip;
// waits already under way still run out, at triple speed.
void PopupGameWin::Skip() {
  if (!_canSkip) return;
  _canSkip = false;
  _isSkip = true;
  engine::Time::timeScale = 3;
}

void PopupGameWin::Update() {
  if (!_canSkip || !engine::Input::GetMouseButtonDown(0)) return;
  // Measured in unscaled time, so the 0.2 s do not depend on timeScale. Clicks at 10.00 and 10.15
  // skip; 10.00 and 10.30 do not, but 10.30 then counts as the first click of a new pair. A
  // negative _clickTime means no click yet.
  const double now = engine::Time::unscaledTime;
  if (_clickTime >= 0 && now - _clickTime <= 0.2) Skip();
  _clickTime = now;
}

void PopupGameWin::OnContinue() {
  if (!btnButtonContinue.IsPresent() || !btnButtonContinue->interactable) return;
  // Turned off before the ad, so a second press while it is open does not start the next level
  // twice.
  btnButtonContinue->interactable = false;
  engine::Ref<PopupGameWin> self = this;
  ShowAdsThen([self] {
    PopupGameWin* p = self.get();
    if (!p) return;
    // p is used again below, which relies on the popup object outliving this call.
    p->Close();
    // A level asked for by number goes on with the next number.
    if (GameScene::requestedLevel > 0)
      if (const SessionInfo* session = SessionInfo::current.get()) GameScene::requestedLevel = session->level() + 1;
    // The way through the menu needs the remote switch, a player level of at least 3 and a
    // MenuScene in this build; otherwise the next level starts in the current scene.
    const bool chest = FirebaseRemoteManager::isShowCollectStarChest() && p->PlayerLevel() > 2 &&
                       engine::World::Get().HasScene("MenuScene");
    GameManager* gm = GameManager::instance();
    // The service is told before the menu scene is loaded.
    if (chest && gm) RetentionService::Get().OnContinueThroughMenu();
    if (chest && gm) gm->LoadScene("MenuScene");
    else if (GameScene* scene = GameScene::Instance()) scene->OnStartLevel();
  });
}
