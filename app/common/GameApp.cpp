#include "app/common/GameApp.h"

#include <exception>
#include <optional>

#include "app/common/GameSceneBuilder.h"
#include "economy/ads/AdsManager.h"
#include "economy/offers/OfferStore.h"
#include "economy/starter/StarterPackClock.h"
#include "economy/store/InAppManager.h"
#include "economy/store/ShopPack.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/IntroScene.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/scenes/StartScene.h"
#include "flow/scenes/game/GameScene.h"
#include "flow/scenes/menu/MenuScene.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/profile/ProfileCipherSettings.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/TrueTime.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/messaging/FirebaseMessagingManager.h"
#include "online/services/notifications/GameNotificationsManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "retention/RetentionHub.h"
#include "rule/scene/GameSceneLevel.h"

namespace {
TimeSpan offset;

// The device's clock as the game reads it: the wall clock, or from `start` on the game's
// unscaled time (headless runs); either moved by the offset a script asks for.
class AppClock : public DeviceClock {
 public:
  std::optional<DateTime> start;
  DateTime UtcNow() const override {
    return (start ? *start + TimeSpan::FromSeconds(engine::Time::unscaledTime) : DateTime::UtcNow()) + offset;
  }
};
AppClock appClock;
}  // namespace

TimeSpan GameApp::clockOffset() { return offset; }

void GameApp::MoveClock(TimeSpan span) { offset = offset + span; }

void GameApp::UseFrameClock() {
  appClock.start = DateTime::UtcNow();
  TrueTime::deviceClock = &appClock;
}

void GameApp::StartServices() {
  // The outside services' managers live for the run on one object; the analytics manager's start
  // brings them up once the profile store is open and the services' check has passed.
  engine::GameObject* services = FirebaseAnalyticsManager::ServicesObject();
  if (!services->GetComponent<FirebaseMessagingManager>()) services->AddComponent<FirebaseMessagingManager>();
  if (!services->GetComponent<FirebaseRemoteManager>()) services->AddComponent<FirebaseRemoteManager>();
  if (!services->GetComponent<GameNotificationsManager>()) services->AddComponent<GameNotificationsManager>();
  // The start-up login waits for the social client, which the splash screen initialises.
  if (!services->GetComponent<PlayfabManager>()) services->AddComponent<PlayfabManager>();
  // A new run: the database connection opens when the services are up.
  FirebaseDatabaseManager::Instance().CloseConnection();
  FirebaseAnalyticsManager::databaseManager = &FirebaseDatabaseManager::Instance();
  // Last: its start finds the managers above and registers their start.
  if (!services->GetComponent<FirebaseAnalyticsManager>()) services->AddComponent<FirebaseAnalyticsManager>();
}

bool GameApp::Boot(std::string& error, const std::string& firstScene) {
  // The app's clock unless a test has its own.
  if (!TrueTime::deviceClock) TrueTime::deviceClock = &appClock;
  // A new run reads the quest and achievement records again.
  RetentionHub::OnBoot();
  const ProfileCipherSettings cipher = ProfileCipherSettings::Load();
  ProfileManager::init(cipher.password, cipher.saltKey, cipher.xorKey);
  StartServices();
  try {
    // The fly-in effects first: the game manager's template names them.
    engine::TemplateLibrary::LoadBatch({"Templates/Flow/Fx_ClampCoin", "Templates/Flow/Fx_ClampLife",
                                        "Templates/Flow/Fx_ClampItem", "Templates/Flow/Fx_CollectPuzzle"});
    for (const char* kept : {"Templates/Flow/ProfileAssistant", "Templates/Flow/GameManager"})
      engine::GameObject::DontDestroyOnLoad(engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load(kept)));
    try {
      engine::GameObject* audio =
          engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Templates/Audio/AudioAssistant"));
      engine::GameObject::DontDestroyOnLoad(audio);
    } catch (const std::exception& e) {
      engine::Log::Error("the game plays no sound: {}", e.what());
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  GameManager* gm = GameManager::instance();
  if (!gm) {
    error = "the game manager template holds no game manager";
    return false;
  }
  StartScene::Register();
  GameScene::Register([] { return GameSceneBuilder::BuildLevel(false); });
  // The ads service lives for the run (a rewarded video is fetched at once).
  AdsManager::Instance();
  // ---- store ----
  // The store lives for the run: it registers the products and credits what an earlier run paid.
  Shop::RegisterGrants();
  // The offers' grants too: a purchase an earlier run paid is credited at the store's start.
  OfferStore::RegisterGrants();
  InAppManager::Instance();
  // ---- end store ----
  // The running starter-pack offer's countdown advances with the game manager, whatever the scene.
  if (!gm->GetComponent<StarterPackClock>()) gm->gameObject()->AddComponent<StarterPackClock>();
  SplashScreen::Register();
  IntroScene::Register();
  MenuScene::Register();
  const bool level = firstLevel > 0;
  if (level || firstScene != SplashScreen::kSceneName) {
    // What the splash screen does on its way, done at once for a scene or level opened directly.
    DataLoader::LoadNow();
    gm->OnInit();
    DataLoader::LoadLanguage(GameManager::LanguageFolder(gm->language));
  }
  if (level) {
    GameScene::requestedLevel = firstLevel;
    GameScene::openSelectOnEnter = true;
    engine::World::Get().LoadScene(GameScene::kSceneName);
  } else {
    engine::World::Get().LoadScene(firstScene);
  }
  return true;
}
