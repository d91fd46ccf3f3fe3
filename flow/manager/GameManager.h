#pragma once
// The one component that lives for the whole run: which scene is shown (and the one way to change
// scenes), the current language, the work after every frame and once per second (the next-second
// event countdowns listen to), the run's win and loss streaks, the notification queue, toasts,
// the central item grant (SaveItems) and the text lookup (GetText).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Canvas.h"
#include "flow/localization/ELocalization.h"
#include "flow/manager/GameBoosterEconomy.h"
#include "flow/manager/NotificationData.h"
#include "flow/manager/SceneKind.h"
#include "kit/content/Event.h"
#include "kit/profile/Grant.h"
#include "kit/time/DateTime.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/tutorial/FoxTutorial.h"
#include "kit/tutorial/SpeechBubble.h"
#include "kit/ui/ShowNumbers.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"
#include "online/services/backend/LoginHost.h"
#include "rule/effects/Fx_ClampItem.h"

class BaseScene;
class ItemGrant;

// How a credited grant is shown: whether its icons fly to their counter, and from where.
struct GrantShow {
  bool flights = true;
  std::optional<engine::Vector3> origin;  // none: the centre of the view
};

enum class ETypeGame { Tazlet_Vrome = 0 };

// The event of a new wall-clock second, with the time of that second.
using NextSecondEvent = Event<DateTime>;

class GameManager : public engine::Component, public LifeTaskHost, public NumberSprites, public LoginHost {
 public:
  using TypeLogin = ::TypeLogin;
  using ENameSceneStay = ::ENameSceneStay;
  enum class Language {
    English = 0,
    Spanish = 1,
    France = 2,
    Italian = 3,
    Japan = 4,
    Korea = 5,
    Portuguese = 6,
    Length = 7
  };

  static constexpr const char* kLanguageKey = "language_tazlet_default2";

  // ---- scene values ----
  bool isUnlockAll = false;  // developer switch: never on in a shipped build
  bool isCheatCoin = false;  // developer switch: never on in a shipped build
  bool isUseSmartGenerator = true;
  std::vector<std::string> spriteItems;  // icon by ItemID; the last is the unlimited-lives icon
  std::vector<std::string> spriteNumbers;
  std::vector<std::string> otherSprites;
  engine::Ref<Fx_ClampItem> fxClampLife, fxClampCoin, fxClampItem, fxCollectPuzzle;
  std::string version;
  std::string appName = "Morvi";
  // The canvas the tutorial fox and its speech bubble stand on.
  engine::Ref<engine::Canvas> DialogCanvas;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("isUnlockAll", &GameManager::isUnlockAll),
                      Field("isCheatCoin", &GameManager::isCheatCoin),
                      Field("isUseSmartGenerator", &GameManager::isUseSmartGenerator),
                      Field("spriteItems", &GameManager::spriteItems),
                      Field("spriteNumbers", &GameManager::spriteNumbers),
                      Field("otherSprites", &GameManager::otherSprites),
                      Field("fxClampLife", &GameManager::fxClampLife),
                      Field("fxClampCoin", &GameManager::fxClampCoin),
                      Field("fxClampItem", &GameManager::fxClampItem),
                      Field("fxCollectPuzzle", &GameManager::fxCollectPuzzle),
                      Field("version", &GameManager::version),
                      Field("appName", &GameManager::appName),
                      Field("DialogCanvas", &GameManager::DialogCanvas)};
  }

  // ---- run state ----
  TypeLogin ETypeLogin = TypeLogin::None;
  std::string IDPlayFab;
  Event<> OnNewDay, OnTotalQuestCompleteChange, OnListFriendLoaded, OnAvatarChanged;
  std::function<void()> OnCompleteQuest;  // replaced by each scene
  Event<int> OnPurchaseStarterPack;
  std::vector<NotificationData> stackNotification;  // the back is the top
  Language language = Language::English;
  std::vector<ItemID> listItemIDBooster;
  ENameSceneStay CurrentScene = ENameSceneStay::SplashScreen;
  ENameSceneStay PrevScene = ENameSceneStay::SplashScreen;
  float deltaTime = 0;
  ETypeGame typeGame = ETypeGame::Tazlet_Vrome;
  NextSecondEvent onNextSecond;
  int levelCount = 0;
  bool isNewDay = false;
  std::string loadingScene;
  int GameEndCounter = 0;
  static inline bool isInit = false;

  // ---- access ----
  static GameManager* instance();
  static bool HasInstance();

  // ---- scenes ----
  BaseScene* baseScene() const;
  void LoadInfoSceneCurrent(BaseScene* scene, ENameSceneStay nameSceneStay);
  // Ignored while that scene is being loaded; resets the time scale to 1.
  void LoadScene(const std::string& scene);
  bool useZumbrelLevel() const;

  // ---- start-up and per frame ----
  // Language from the stored preference (values outside 0..6 are English), the clock, the level
  // count; then the language tables load.
  void OnInit();
  static std::string LanguageFolder(Language lang);
  int LiveTime() const { return _liveTime; }
  int ContinuousWinsCount() const { return _continuousWinsCount; }
  void SetContinuousWinsCount(int v);
  int ContinuousLossCount() const { return _continuousLossCount; }
  void SetContinuousLossCount(int v);
  bool canTapToSkip = false;
  int AddEventNextSecond(std::function<void(DateTime)> handler) { return onNextSecond.Add(std::move(handler)); }
  void RemoveEventNextSecond(int id) { onNextSecond.Remove(id); }
  void RemovesEventNextSecond() { onNextSecond.Clear(); }
  // The after-frame step; also run by tests.
  void AfterFrame();
  // Unscaled seconds the preference store may stay unsaved before the player is told (once).
  static constexpr double kUnsavedNoticeSeconds = 10;

  // ---- notifications and toasts ----
  void PushNotification(const NotificationData& item);
  void RegisterListenerNotification(BaseScene* scene);
  void RemoveListenerNotification();
  void OnShowToast(const std::string& key_text, engine::Vector3 position, const std::string& value_replace = "");
  // The text key of the last toast shown (the runner's state line reports it).
  std::string lastToastKey;
  // The tutorial fox with its speech bubble, made on first use; positions are anchored
  // positions on DialogCanvas. The fox shows 0.2 s after the call, the bubble with it.
  void ShowDialog(const std::string& text, engine::Vector2 posFox, engine::Vector2 posBubble);
  void ShowDialogKey(const std::string& key_text, engine::Vector2 posFox, engine::Vector2 posBubble);
  void ShowDialogKeyTut(const std::string& key_text, engine::Vector2 posFox, engine::Vector2 posBubble);
  void HideDiaglog();
  void DestroyDialog();
  FoxTutorial* fox() const { return fox_.get(); }
  SpeechBubble* bubble() const { return bubble_.get(); }
  // Digit sprites of a number, most significant first.
  std::vector<std::string> GetNumber(int number) const override;

  // ---- texts ----
  std::string GetText(const std::string& key, const std::vector<std::string>& nameSpec = {}) const;
  std::string GetText(ELocalization key, const std::vector<std::string>& nameSpec = {}) const;
  std::string GetTextLocalization(const std::string& key, const std::string& str_replace = "") const;
  std::string GetStory(int level) const;

  // ---- items ----
  // A grant or spend of an item: the player record credits and stores it (CurrentUser::Credit);
  // the game manager only shows it (a refused life gain toasts that the lives are full, a
  // credited gain flies to its counter when `show.flights`) and reports it. True when it was
  // credited. `done` is told the same answer, for a gain that flies once the last flight lands.
  using SaveCallback = std::function<void(bool ok)>;
  bool Credit(const ::Grant& grant, const GrantShow& show = GrantShow(), SaveCallback done = {});
  // The same grant by its parts.
  bool SaveItems(ItemID items, int changeValue, const std::string& action, const std::string& location,
                 SaveCallback SaveSuccess = {}, bool showFx = true, ItemID buyItem = ItemID::None);
  bool SaveItemsFx(ItemID items, int changeValue, const std::string& action, const std::string& location,
                   engine::Vector3 origin, SaveCallback SaveSuccess = {}, bool showFx = true,
                   ItemID buyItem = ItemID::None);
  void ShowClampItemLives(std::function<void()> done);
  void ShowCollectPuzzle(engine::Vector3 target, std::function<void()> done);
  // One flight of an item's icon to its counter; false (and a log line) when no effect could be
  // made, `done` is then not called.
  bool ShowClampItem(ItemID id, engine::Vector3 origin, float delay, std::function<void()> done, int value,
                     float speed = 2);
  std::string GetSpriteItems(ItemID items) const;
  std::vector<ItemID> GetListItemUnlocked() const;
  int CheckItemData(ItemID id, int value) const;
  // The count a counter shows: the inventory less what is still flying to it.
  int ShownCount(ItemID id) const;
  // The centre of the view (camera x, y; z 0).
  engine::Vector3 ViewCentre() const;

  // ---- LifeTaskHost ----
  void GrantRefilledLives(int count) override;
  bool TablesLoaded() const override;
  std::string LocalizedText(const std::string& key) const override;
  std::string AppName() const override { return appName; }

  // ---- LoginHost ----
  TypeLogin LoginType() const override { return ETypeLogin; }
  void SetLoginType(TypeLogin type) override { ETypeLogin = type; }
  std::string BackendPlayerId() const override { return IDPlayFab; }
  void SetBackendPlayerId(const std::string& id) override { IDPlayFab = id; }
  void FriendListLoaded() override { OnListFriendLoaded.Invoke(); }
  void ReloadAvatar() override { OnReloadAvatar(); }

  // ---- social ----
  // The player's picture from the profile's address: raises OnAvatarChanged once it is known.
  // The picture is fetched only from an allowed address and within the size limit (PictureLoad); a
  // refused or bad one keeps the default picture.
  void OnReloadAvatar();
  // The reply of an invitation to friends: 5 coins for each newly invited friend (at most ten
  // invited ones are kept), shown in the reward popup.
  void OnInviteFBCallback(const std::string& error, const std::string& rawResult);

  // ---- lifecycle ----
  void OnConstructed() override;
  void Awake() override;
  void LateUpdate() override;
  // The spin's cool-down, counted in memory, is stored as the game leaves the screen.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Text names of enumerations for analytics.
  static std::string SceneName(ENameSceneStay s);

 private:
  void NoticeUnsaved();
  bool unsavedTold_ = false;
  friend class ItemGrant;
  // The level's boosters' economy while the game manager lives.
  std::unique_ptr<GameBoosterEconomy> boosterEconomy_;
  void ReportGrant(const ::Grant& grant);
  void FlyGrant(const ::Grant& grant, const GrantShow& show, SaveCallback done);
  void FinishGrants();
  engine::Routine NotificationRoutine(BaseScene* scene);
  void InitDialog(const std::string& text, engine::Vector2 posFox, engine::Vector2 posBubble);
  engine::Routine ShowDialogRoutine();
  void SwitchStreakOnWhen(int type, bool condition);

  static inline engine::Ref<GameManager> _instance;
  engine::Ref<BaseScene> baseScene_;
  engine::Ref<FoxTutorial> fox_;
  engine::Ref<SpeechBubble> bubble_;
  int _liveTime = 0;
  int _continuousWinsCount = 0;
  int _continuousLossCount = 0;
  DateTime _timer, _oldTimer;
  engine::RoutineHandle notificationRoutine;
  std::vector<std::shared_ptr<ItemGrant>> grants_;  // grants whose flights are still in the air
  friend class GameManagerTestAccess;
};

template <>
struct engine::EnumNames<ETypeGame> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, ETypeGame> names[] = {{"Tazlet_Vrome", ETypeGame::Tazlet_Vrome}};
};

template <>
struct engine::EnumNames<GameManager::Language> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, GameManager::Language> names[] = {
      {"English", GameManager::Language::English},      {"Spanish", GameManager::Language::Spanish},
      {"France", GameManager::Language::France},        {"Italian", GameManager::Language::Italian},
      {"Japan", GameManager::Language::Japan},          {"Korea", GameManager::Language::Korea},
      {"Portuguese", GameManager::Language::Portuguese}};
};
