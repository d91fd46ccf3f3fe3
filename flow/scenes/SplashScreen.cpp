/*
 * Takes the game from launch to its first real scene. Awake opens the profile store, and Start
 * then begins one coroutine that does the rest in a fixed order: language choice, data tables,
 * daily resets, version request, game manager, language table. Update runs beside it and only
 * handles the back key. The two meet at the update popup: the coroutine waits while it is shown,
 * and hiding it by key or button lets start-up go on.
 */
#include "flow/scenes/SplashScreen.h"

#include <exception>

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/settings/PopupUpdateNewVersion.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "flow/services/InboxService.h"
#include "flow/services/RetentionService.h"
#include "kit/GameConfig.h"
#include "kit/content/SceneString.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/ProfileCipherSettings.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/ShopProfile.h"
#include "kit/profile/SpinProfile.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/TrueTime.h"
#include "online/services/backend/FBAndPlayfabMgr.h"

using engine::Log;
using engine::PlayerPrefs;
using Language = GameManager::Language;

void SplashScreen::Awake() {
  // The wipe comes before init, so the profiles open on an emptied store.
  if (ClearData) {
    ProfileManager::deleteAll();
    ProfileAssistant::ClearData();
  }
  const ProfileCipherSettings cipher = ProfileCipherSettings::Load();
  ProfileManager::init(cipher.password, cipher.saltKey, cipher.xorKey);
}

void SplashScreen::Start() { StartCoroutine(StartRoutine(), "SplashScreen"); }

void SplashScreen::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  // Hiding the popup is enough: the wait in StartRoutine checks IsShown and goes on by itself.
  if (updateNewVersionPopup.IsPresent() && updateNewVersionPopup->IsShown()) updateNewVersionPopup->HidePopup();
}

void SplashScreen::OnSetLang() {
  // -1 stands for no stored choice. A language outside the map, English included, stores nothing,
  // so the lookup runs again at the next start until some value is stored.
  if (PlayerPrefs::GetInt(GameManager::kLanguageKey, -1) != -1) return;
  const std::string code = engine::Device::SystemLanguage();
  static const std::pair<const char*, Language> kMap[] = {{"fr", Language::France},     {"it", Language::Italian},
                                                          {"ja", Language::Japan},      {"ko", Language::Korea},
                                                          {"pt", Language::Portuguese}, {"es", Language::Spanish}};
  for (const auto& [iso, lang] : kMap)
    if (code == iso) {
      PlayerPrefs::SetInt(GameManager::kLanguageKey, int(lang));
      if (GameManager* gm = GameManager::instance()) gm->language = lang;
      return;
    }
}

// Each part has its own digits: day 5 of month 3 in year 2000 gives 20000000 + 300 + 5 = 20000305.
int SplashScreen::DateKey(DateTime day) { return day.Year() * 10000 + day.Month() * 100 + day.Day(); }

bool SplashScreen::DailyReset(DateTime today) {
  // Keyed on the calendar date: the same day of the year a year later is a new day too.
  IntProfileData saveToday{"saveToday", -1};
  const int key = DateKey(today);
  // The default of -1 matches no date, so the first run resets. Any different day counts, an
  // earlier one too, as after the clock is set back.
  if (saveToday.Data() == key) return false;
  // Stored before the resets run, so a second call with the same date does nothing.
  saveToday.setValue(key);
  GameManager* gm = GameManager::instance();
  // Listeners run before isNewDay is set and before the counters below are cleared.
  if (gm) gm->OnNewDay.Invoke();
  if (PlayerPrefs::HasKey("Free_Lives_From_Friends")) {
    PlayerPrefs::DeleteKey("Free_Lives_From_Friends");
    PlayerPrefs::Save();
  }
  for (const char* k : {"getfreegift.today", "getdailygift.today", "video.reward.freegift.watched"})
    PlayerPrefs::SetInt(k, 0);
  InboxService::Get().OnResetDaily();
  if (gm) gm->isNewDay = true;
  if (ProfileManager::userProfile) {
    ProfileManager::userProfile->ClearUserInvite();
    ProfileManager::userProfile->SetVideoAdCounter(0);
  }
  if (ProfileManager::shopProfile) ProfileManager::shopProfile->_freePack.setValue(true);
  if (ProfileManager::spinProfile) ProfileManager::spinProfile->Reset();
  return true;
}

engine::Routine SplashScreen::StartRoutine() {
  GameManager* gm = GameManager::instance();
  // 1.
  targetFrameRate = 60;
  co_await engine::NextFrame();
  // 2. The window loop runs at 60 frames a second and keeps the screen awake.
  OnSetLang();
  if (txtVersion.IsPresent()) {
    txtVersion->text = "V " + (gm ? gm->version : std::string());
    txtVersion->gameObject()->SetActive(false);
  }
  GameConfig::GameRunFromSplashScreen = true;
  Log::Info("---------------Init Game------------------");
  FBAndPlayfabMgr::instance()->OnInit();
  // The tables load in a coroutine of their own; the wait on isLoaded below holds back the steps
  // that follow until they are ready.
  StartCoroutine(DataLoader::Load(this), "DataLoader");
  co_await engine::NextFrame();
  // 3.
  while (!DataLoader::isLoaded) co_await engine::NextFrame();
  co_await engine::NextFrame();
  // 4. The level-reward chests.
  RetentionService::Get().LoadLevelRewards();
  co_await engine::NextFrame();
  // 5.
  DailyReset(TrueTime::IsKnown() ? TrueTime::Now() : DateTime::Now());
  co_await engine::NextFrame();
  // 6.
  auto& database = FirebaseDatabaseManager::Instance();
  database.GetVersionUpdate(this, gm ? gm->version : std::string());
  if (txtVersion.IsPresent()) txtVersion->gameObject()->SetActive(true);
  // The version request gets this second to answer. Its flag is read once below, so an answer
  // arriving later shows no popup in this run.
  co_await engine::Seconds(1);
  // 7. The membership's daily rewards join the inbox.
  InboxService::Get().VipRewardsAdded();
  if (gm) gm->OnInit();
  DataLoader::LoadLanguage(GameManager::LanguageFolder(gm ? gm->language : Language::English));
  co_await engine::NextFrame();
  // 8.
  if (database.isRequireUpdateGame) {
    database.isRequireUpdateGame = false;
    co_await engine::NextFrame();  // the template arrives in the background
    try {
      engine::GameObject* templ = engine::TemplateLibrary::Load(PopupUpdateNewVersion::kTemplate);
      engine::Transform* parent = canvas.IsPresent() ? canvas->transform() : transform();
      if (engine::GameObject* go = engine::TemplateLibrary::Instantiate(templ, parent))
        updateNewVersionPopup = go->GetComponent<PopupUpdateNewVersion>();
    } catch (const std::exception& e) {
      Log::Error("the update popup does not load: {}", e.what());
    }
    // A popup that failed to build leaves the reference empty, and start-up goes on without it.
    // The wait also ends if the popup is destroyed.
    if (updateNewVersionPopup.IsPresent()) {
      updateNewVersionPopup->gameObject()->SetActive(true);
      co_await engine::Until(
          [this] { return !updateNewVersionPopup.IsPresent() || !updateNewVersionPopup->IsShown(); });
    }
  }
  // 9.
  database.OnStopGetVersionUpdate();
  if (anim.IsPresent()) anim->Play("FadeOut");
  co_await engine::Seconds(2);
  // 10.
  if (txtVersion.IsPresent()) txtVersion->gameObject()->SetActive(false);
  // Read before first_open is stored below; the other way round the first run would go to the
  // menu. isUnlockAll skips the intro even then.
  const bool menu = PlayerPrefs::GetInt(kFirstOpenKey, 0) == 1 || (gm && gm->isUnlockAll);
  engine::World::Get().LoadScene(menu ? SceneString::MenuScene : SceneString::StoryVideoScene);
  PlayerPrefs::SetInt(kFirstOpenKey, 1);
  PlayerPrefs::Save();
  Log::Info("---------------- Start Game ------------------");
  // The ad service is not built yet: nothing to preload.
  finished_ = true;
}

void SplashScreen::Register() {
  engine::World::Get().RegisterScene(kSceneName, [] {
    try {
      engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Scenes/SplashScreen"));
    } catch (const std::exception& e) {
      Log::Error("the splash screen does not build: {}", e.what());
    }
  });
}
