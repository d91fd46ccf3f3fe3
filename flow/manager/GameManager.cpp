/*
 * Runs the game across its scenes: it credits items, shows their flights, looks up localized
 * texts, and drives the once-a-second tick, the notifications and the tutorial dialog. A grant
 * goes through Credit, which changes the player record first and only then shows and reports it;
 * grants still in flight are kept so that the counters can lag behind the record. Each scene must
 * announce itself through LoadInfoSceneCurrent, because toasts, flight targets and analytics read
 * the current scene. The frame work waits until OnInit has run.
 */
#include "flow/manager/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "board/design/LevelAssistant.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/ItemGrant.h"
#include "flow/scenes/BaseScene.h"
#include "flow/services/RetentionService.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/Content.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/SpinProfile.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/LocalClock.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ItemCounter.h"
#include "kit/ui/Toast.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/UserInviteData.h"
#include "online/services/leaderboard/PictureLoad.h"
#include "rule/effects/Fx_ClampItem.h"

using engine::Log;
using engine::Vector2;
using engine::Vector3;

namespace {

// Text made only of spaces, tabs or line ends gives an empty string.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The search goes on behind the inserted text, so a replacement that itself contains the
// placeholder is not replaced again and the loop ends. An empty search text would match at every
// position, hence the early return.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The first element of a table entry, when it is a text.
std::optional<std::string> FirstText(const nlohmann::ordered_json& entry) {
  if (entry.is_array() && !entry.empty() && entry[0].is_string()) return entry[0].get<std::string>();
  if (entry.is_string()) return entry.get<std::string>();
  return std::nullopt;
}

// Counts entries in the order the table keeps them, which works because the JSON type is the
// ordered one. Gives nothing for a position outside the table or an entry without text.
std::optional<std::string> TextAt(int position) {
  const auto& table = DataLoader::dataLocalization;
  if (!table.is_object() || position < 0 || size_t(position) >= table.size()) return std::nullopt;
  auto it = table.begin();
  std::advance(it, position);
  return FirstText(*it);
}

// The placeholder replacement of GetText: an "id:N" argument stands for the text at position N.
void ReplacePlaceholder(std::string& text, const std::string& placeholder, const std::string& arg,
                        const char* parseError) {
  // Leaving early spares the parse, and its warning, for a text that does not hold the
  // placeholder.
  if (text.find(placeholder) == std::string::npos) return;
  if (arg.find("id:") != std::string::npos) {
    int n = 0;
    try {
      size_t used = 0;
      const std::string number = arg.substr(3);
      n = std::stoi(number, &used);
      // The whole rest must be a number: "id:12" gives 12, while "id:12x" stops after two
      // characters and is refused. A refused or negative number leaves the placeholder in the
      // text; a position past the end of the table replaces it with nothing.
      if (used != number.size()) throw std::invalid_argument(number);
    } catch (const std::exception&) {
      Log::Warn("{}", parseError);
      return;
    }
    if (n < 0) return;
    ReplaceAll(text, placeholder, TextAt(n).value_or(""));
    return;
  }
  ReplaceAll(text, placeholder, arg);
}

// Uses the device clock until the true time is known, so the time can jump once when the source
// changes.
DateTime ClockNow() { return TrueTime::IsKnown() ? TrueTime::Now() : DateTime::Now(); }

}  // namespace

// Searches the world only when the stored reference is no longer present, and passes over
// templates, which carry the component without being the running manager. The result is null when
// no live object has one.
GameManager* GameManager::instance() {
  if (!_instance.IsPresent()) {
    for (engine::GameObject* go : engine::World::Get().objects())
      if (go && !go->isTemplate())
        if (auto* gm = go->GetComponent<GameManager>()) {
          _instance = gm;
          break;
        }
  }
  return _instance.get();
}

bool GameManager::HasInstance() { return instance() != nullptr; }

// Registers already at construction, so instance() finds this object without a search before Awake
// has run.
void GameManager::OnConstructed() {
  _instance = this;
  LoginHost::current = this;
}

void GameManager::Awake() {
  // Only a root object is kept across scene loads here; under a parent, the manager's life follows
  // that parent.
  if (!gameObject()->transform()->parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
  CurrentUser::LifeSystemTask::host = this;
  ShowNumbers::sprites = this;
  // The level's boosters count and spend the game's own items.
  if (!boosterEconomy_) boosterEconomy_ = std::make_unique<GameBoosterEconomy>(*this);
  // The economy is lent as a raw pointer while this object keeps ownership, so OnDestroy has to
  // withdraw it before the member goes.
  IBoosterEconomy::Use(boosterEconomy_.get());
}

void GameManager::OnDisable() { StopAllCoroutines(); }

// Each shared pointer is cleared only if it still points here. Otherwise a manager that goes late
// would wipe the registration of the one that replaced it.
void GameManager::OnDestroy() {
  if (CurrentUser::LifeSystemTask::host == this) CurrentUser::LifeSystemTask::host = nullptr;
  if (ShowNumbers::sprites == this) ShowNumbers::sprites = nullptr;
  if (LoginHost::current == this) LoginHost::current = nullptr;
  if (boosterEconomy_ && &IBoosterEconomy::Get() == boosterEconomy_.get()) IBoosterEconomy::Use(nullptr);
  isInit = false;
}

std::string GameManager::SceneName(ENameSceneStay s) { return ToString(s); }

std::string GameManager::LanguageFolder(Language lang) { return ToString(lang); }

BaseScene* GameManager::baseScene() const { return baseScene_.get(); }

// Called by the scene that has just come up. The previous scene is saved before the current one is
// overwritten, and clearing loadingScene lets the same scene be loaded again later.
void GameManager::LoadInfoSceneCurrent(BaseScene* scene, ENameSceneStay nameSceneStay) {
  PrevScene = CurrentScene;
  CurrentScene = nameSceneStay;
  baseScene_ = scene;
  loadingScene.clear();
  // Flights of the scene that went are gone with it: their grants are complete.
  FinishGrants();
}

void GameManager::LoadScene(const std::string& scene) {
  // A repeated request for the scene already being loaded, such as a double tap, is dropped until
  // LoadInfoSceneCurrent clears the name.
  if (scene == loadingScene) return;
  loadingScene = scene;
  // The time scale outlives a scene, so a tap-to-skip speed of 3 would otherwise carry over into
  // the next one.
  engine::Time::timeScale = 1;
  // The fox and its bubble stand on the game manager's canvas: a note of the scene left goes
  // with it.
  DestroyDialog();
  engine::World::Get().LoadScene(scene);
}

bool GameManager::useZumbrelLevel() const { return LevelAssistant::LevelFolder() == "ZumbrelLevels"; }

void GameManager::OnInit() {
  const int stored = engine::PlayerPrefs::GetInt(kLanguageKey, -1);
  // A missing key reads as -1 and, like a number outside the language list, falls back to English,
  // so the cast never yields an undefined language.
  language = stored >= 0 && stored < int(Language::Length) ? Language(stored) : Language::English;
  // Set before isInit lets AfterFrame through, so the first frame compares against a real time
  // instead of an empty one.
  _oldTimer = ClockNow();
  isInit = true;
  levelCount = engine::Resources::CountFiles(useZumbrelLevel() ? "ZumbrelLevels" : "Levels");
}

// Only ever switches the streak on. It does nothing unless the streak is unlocked, its present
// type is the one asked for and it is not yet enabled; a false condition does not switch it off.
void GameManager::SwitchStreakOnWhen(int type, bool condition) {
  if (!condition || !ProfileManager::IsOpen() || !ProfileManager::hotStreakProfile) return;
  HotStreakProfile& streak = *ProfileManager::hotStreakProfile;
  if (!streak.Unlock() || streak.TypeId() != type || streak.Enable()) return;
  streak.SetEnable(true);
}

void GameManager::SetContinuousWinsCount(int v) {
  _continuousWinsCount = v;
  // Switches on from the second win in a row.
  SwitchStreakOnWhen(int(HotStreakProfile::Type::ContinuousWins), v > 1);
}

void GameManager::SetContinuousLossCount(int v) {
  _continuousLossCount = v;
  // Switches on from the third loss in a row.
  SwitchStreakOnWhen(int(HotStreakProfile::Type::ContinuousLoss), v > 2);
}

void GameManager::LateUpdate() { AfterFrame(); }

void GameManager::OnApplicationPause(bool paused) {
  // The cool-down is stored on pause as well as on quit, because a mobile system may end a paused
  // app without a quit call.
  if (paused && ProfileManager::IsOpen() && ProfileManager::spinProfile) ProfileManager::spinProfile->StoreCoolDown();
}

void GameManager::OnApplicationQuit() {
  if (ProfileManager::IsOpen() && ProfileManager::spinProfile) ProfileManager::spinProfile->StoreCoolDown();
}

void GameManager::NoticeUnsaved() {
  // A save that waits a moment for the file is the store's business; one that lasts is told once
  // (again only after the file has taken a save since).
  const double waited = engine::PlayerPrefs::UnsavedFor();
  if (waited <= 0) {
    unsavedTold_ = false;
    return;
  }
  // Tells nothing before kUnsavedNoticeSeconds have passed, and nothing more after the first
  // notice until a wait of zero has reset the flag above.
  if (unsavedTold_ || waited < kUnsavedNoticeSeconds) return;
  unsavedTold_ = true;
  const bool busy = engine::PlayerPrefs::SaveStatus() == engine::PlayerPrefs::Status::Waiting;
  engine::Log::Error("nothing has been saved for {:.0f} s: {}", waited,
                     busy ? "the data file is in use by another process" : "the data folder cannot be written");
  OnShowToast(busy ? "Message/Save_Waiting" : "Message/Save_Failing", {0, 0, 0});
}

void GameManager::AfterFrame() {
  // Copied even before initialisation, so readers of deltaTime are not left with an old value
  // while the rest of the frame work is held back.
  deltaTime = engine::Time::deltaTime;
  if (!isInit) return;
  RetentionService::Get().OnUpdate(deltaTime);
  NoticeUnsaved();
  // The permission is used up by the tap, so one grant of it speeds the game up once. The scale
  // stays at 3 until something sets it back, as LoadScene does.
  if (engine::Input::GetMouseButtonDown(0) && canTapToSkip) {
    canTapToSkip = false;
    engine::Time::timeScale = 3;
  }
  _timer = ClockNow();
  // Whole seconds are compared: a stall of exactly a minute still makes a new second.
  if (_timer.ticks / TimeSpan::TicksPerSecond == _oldTimer.ticks / TimeSpan::TicksPerSecond) return;
  // Counts ticks, not elapsed time: going from 12.9 s to 13.1 s is one tick, and so is a stall
  // from 12.9 s to 20 s. Listeners that need the real span should use the time they are handed.
  ++_liveTime;
  _oldTimer = _timer;
  // The win streak runs on the device's clock: a period ends, a rest draws its next type.
  if (ProfileManager::IsOpen() && ProfileManager::hotStreakProfile)
    ProfileManager::hotStreakProfile->OnSecond(LocalClock::NowSeconds());
  if (ProfileManager::IsOpen() && ProfileManager::spinProfile) ProfileManager::spinProfile->OnSecond();
  onNextSecond.Invoke(_timer);
}

// ---- notifications ----

void GameManager::PushNotification(const NotificationData& item) {
  // Stored before the callback is called, because the routine it may start looks at the stack at
  // once.
  stackNotification.push_back(item);
  if (OnCompleteQuest) OnCompleteQuest();
}

engine::Routine GameManager::NotificationRoutine(BaseScene* scene) {
  // The scene can be destroyed while the routine waits, so it is held by a checked reference
  // rather than the raw pointer. If it goes, the remaining notifications stay on the stack for the
  // next scene that registers.
  engine::Ref<BaseScene> owner(scene);
  while (!stackNotification.empty()) {
    // The wait reads the routine's own handle: a handle copied into the awaited condition was
    // released twice when the routine was stopped during the wait.
    co_await engine::Until([&owner] { return !owner.IsPresent() || owner->NotificationGameReady(); });
    if (!owner.IsPresent()) break;
    // The newest notification is shown first. It is copied out before pop_back destroys the stored
    // one.
    NotificationData item = stackNotification.back();
    stackNotification.pop_back();
    owner->ShowNotification(item);
  }
  notificationRoutine = {};
}

void GameManager::RegisterListenerNotification(BaseScene* scene) {
  notificationRoutine = {};
  if (!stackNotification.empty()) notificationRoutine = StartCoroutine(NotificationRoutine(scene), "Notification");
  engine::Ref<BaseScene> owner(scene);
  // Replaces the callback of the scene before. It starts a routine only when none is running, so a
  // push during a running routine is picked up by that routine's own loop.
  OnCompleteQuest = [this, owner] {
    if (!notificationRoutine.IsRunning() && owner.IsPresent())
      notificationRoutine = StartCoroutine(NotificationRoutine(owner.get()), "Notification");
  };
}

// Stops the showing only; what is still on the stack is kept.
void GameManager::RemoveListenerNotification() {
  if (notificationRoutine.IsRunning()) StopCoroutine(notificationRoutine);
  notificationRoutine = {};
}

// ---- the tutorial fox and its bubble ----

namespace {

// A dialog part from the template registry of the scene, or, where the scene has none (the
// menu), from its own template.
template <class T>
T* EmitDialogPart(const char* templatePath) {
  // Any failure to build ends in a logged null, and the callers test for null, so a missing
  // template costs the dialog part and not the running frame.
  try {
    if (T* made = Content::Emit<T>(static_cast<const T*>(nullptr))) return made;
    engine::GameObject* original = engine::TemplateLibrary::Load(templatePath);
    engine::GameObject* go = engine::TemplateLibrary::Instantiate(original);
    T* part = go ? go->GetComponent<T>() : nullptr;
    if (!part) {
      // The copy already stands in the world, so it is removed here when it lacks the wanted
      // component; nobody else would hold it.
      if (go) engine::GameObject::Destroy(go);
      Log::Error("the template {} holds no dialog part of its kind", templatePath);
      return nullptr;
    }
    part->SetOriginal(original);
    ILiveContent::Add(part);
    return part;
  } catch (const std::exception& e) {
    Log::Error("the tutorial dialog cannot be made: {}", e.what());
    return nullptr;
  }
}

// Parents a dialog part to the canvas, both anchors at the lower left corner.
void PlaceOnDialog(engine::Component* part, engine::Canvas* canvas, engine::Vector2 position, float scale) {
  engine::Transform* t = part->transform();
  // The parent is set without keeping the world position, and the scale is written afterwards, so
  // both are read in the canvas's own space.
  if (canvas) t->SetParent(canvas->transform(), false);
  t->localScale = {scale, scale, 1};
  if (auto* rect = part->GetComponent<engine::UIRect>()) {
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = position;
  }
}

}  // namespace

// Makes what is missing and reuses what still lives. New parts are hidden at once and wait for
// ShowDialogRoutine; a part already on screen is moved, and the bubble's text replaced, straight
// away.
void GameManager::InitDialog(const std::string& text, Vector2 posFox, Vector2 posBubble) {
  if (!fox_.IsPresent()) {
    fox_ = EmitDialogPart<FoxTutorial>("Templates/Tutorial/FoxTutorial");
    if (FoxTutorial* f = fox_.get()) f->gameObject()->SetActive(false);
  }
  if (FoxTutorial* f = fox_.get()) PlaceOnDialog(f, DialogCanvas.get(), posFox, 0.15f);
  if (!bubble_.IsPresent()) {
    bubble_ = EmitDialogPart<SpeechBubble>("Templates/Tutorial/SpeechBubble");
    if (SpeechBubble* b = bubble_.get()) b->gameObject()->SetActive(false);
  }
  if (SpeechBubble* b = bubble_.get()) {
    PlaceOnDialog(b, DialogCanvas.get(), posBubble, 1);
    b->Say(text);
  }
}

engine::Routine GameManager::ShowDialogRoutine() {
  co_await engine::Seconds(0.2f);
  // The references are read after the wait, since DestroyDialog may have run during those 0.2
  // seconds.
  if (FoxTutorial* f = fox_.get()) {
    f->gameObject()->SetActive(true);
    // A fox shown again enters again; a new one enters from its start routine.
    if (f->IsInit) f->SetState(FoxState::start1);
  }
  if (SpeechBubble* b = bubble_.get()) {
    // The routine runs on the bubble, so it goes with it; an inactive object runs none.
    b->gameObject()->SetActive(true);
    b->StartCoroutine(b->Show(), "Show");
  }
}

void GameManager::ShowDialog(const std::string& text, Vector2 posFox, Vector2 posBubble) {
  InitDialog(text, posFox, posBubble);
  StartCoroutine(ShowDialogRoutine(), "ShowDialog");
}

void GameManager::ShowDialogKey(const std::string& key_text, Vector2 posFox, Vector2 posBubble) {
  ShowDialog(GetTextLocalization(key_text), posFox, posBubble);
}

void GameManager::ShowDialogKeyTut(const std::string& key_text, Vector2 posFox, Vector2 posBubble) {
  ShowDialog(DataLoader::GetLocalizationTutorial(key_text), posFox, posBubble);
}

// Plays the leaving of both parts but keeps the references, so a later ShowDialog can use parts
// that are still there. A hidden bubble is skipped because an inactive object runs no routine.
void GameManager::HideDiaglog() {
  if (FoxTutorial* f = fox_.get()) f->SetState(FoxState::end1);
  if (SpeechBubble* b = bubble_.get(); b && b->gameObject()->activeSelf()) b->StartCoroutine(b->Hide(), "Hide");
}

// Clearing the references after Kill makes the next InitDialog build new parts instead of reusing
// ones on their way out.
void GameManager::DestroyDialog() {
  if (FoxTutorial* f = fox_.get()) f->Kill();
  if (SpeechBubble* b = bubble_.get()) b->Kill();
  fox_ = nullptr;
  bubble_ = nullptr;
}

void GameManager::OnShowToast(const std::string& key_text, Vector3 position, const std::string& value_replace) {
  const std::string text = GetTextLocalization(key_text, value_replace);
  // Keeps the key, not the translated text, and does so even when no scene can show the toast and
  // it only reaches the log.
  lastToastKey = key_text;
  BaseScene* scene = baseScene();
  if (scene && scene->toast.IsPresent()) scene->toast->OnShowToast(text, position);
  else Log::Info("toast: {}", text);
}

// One sprite name per decimal digit, leftmost first: 105 gives the sprites at 1, 0 and 5. A digit
// without a sprite adds an empty name, so the others keep their places; a negative number gives an
// empty list.
std::vector<std::string> GameManager::GetNumber(int number) const {
  std::vector<std::string> out;
  if (number < 0) return out;
  for (char c : std::to_string(number)) {
    const size_t d = size_t(c - '0');
    out.push_back(d < spriteNumbers.size() ? spriteNumbers[d] : std::string());
  }
  return out;
}

// ---- texts ----

std::string GameManager::GetText(const std::string& key, const std::vector<std::string>& nameSpec) const {
  const std::string k = Trim(key);
  const auto& table = DataLoader::dataLocalization;
  if (!DataLoader::isLangReady || !table.is_object()) {
    Log::Warn("Lỗi Localization: GetIndex {}", k);
    return "";
  }
  // Looks up the trimmed key, so stray spaces or line ends around a key do no harm. A missing key
  // and an entry without text are treated alike: a warning and an empty result.
  auto it = table.find(k);
  std::optional<std::string> found = it == table.end() ? std::nullopt : FirstText(*it);
  if (!found) {
    Log::Warn("dataLocalization_{}", "no text for the key \"" + k + "\"");
    return "";
  }
  std::string text = *found;
  if (!nameSpec.empty()) ReplacePlaceholder(text, "{1}", nameSpec[0], "Lỗi int Parse PopupManager/GetText");
  // Runs on the result of the first replacement, so a "{2}" brought in by the first argument is
  // filled as well.
  if (nameSpec.size() >= 2) ReplacePlaceholder(text, "{2}", nameSpec[1], "Lỗi int Parse GetText");
  return text;
}

std::string GameManager::GetText(ELocalization key, const std::vector<std::string>& nameSpec) const {
  const auto& table = DataLoader::dataLocalization;
  // The enum value is used as a position, so the order of ELocalization must match the order of
  // the table; moving an entry in either one changes which text comes back.
  if (!DataLoader::isLangReady || !table.is_object() || size_t(key) >= table.size()) {
    Log::Warn("Lỗi Localization: GetIndex {}", ToString(key));
    return "";
  }
  std::string text = TextAt(int(key)).value_or("");
  if (!nameSpec.empty()) ReplacePlaceholder(text, "{1}", nameSpec[0], "Lỗi int Parse PopupManager/GetText");
  if (nameSpec.size() >= 2) ReplacePlaceholder(text, "{2}", nameSpec[1], "Lỗi int Parse GetText");
  return text;
}

// The quiet lookup: a missing key gives an empty text without a warning. Unlike GetText, it treats
// "{1}" only as plain text to replace, with no "id:N" form, and an empty replacement leaves "{1}"
// standing.
std::string GameManager::GetTextLocalization(const std::string& key, const std::string& str_replace) const {
  const auto& table = DataLoader::dataLocalization;
  if (key.empty() || !DataLoader::isLangReady || !table.is_object()) return "";
  auto it = table.find(Trim(key));
  if (it == table.end()) return "";
  std::string text = FirstText(*it).value_or("");
  if (!str_replace.empty()) ReplaceAll(text, "{1}", str_replace);
  return text;
}

// Picks the table by level range and then the entry by name: level 101 reads "Level_101" from the
// second table. Levels above 250 and tables not loaded give an empty story without a warning.
std::string GameManager::GetStory(int level) const {
  const nlohmann::ordered_json* table = nullptr;
  const char* name = "";
  if (level <= 100) table = &DataLoader::dataLocalization_Story_Level_1_100, name = "Localization_Story_Level_1_100";
  else if (level <= 150)
    table = &DataLoader::dataLocalization_Story_Level_101_150, name = "Localization_Story_Level_101_150";
  else if (level <= 200)
    table = &DataLoader::dataLocalization_Story_Level_151_200, name = "Localization_Story_Level_151_200";
  else if (level <= 250)
    table = &DataLoader::dataLocalization_Story_Level_201_250, name = "Localization_Story_Level_201_250";
  if (!table || !table->is_object() || table->empty()) return "";
  auto it = table->find("Level_" + std::to_string(level));
  auto text = it == table->end() ? std::nullopt : FirstText(*it);
  if (!text) {
    Log::Warn("{}: no story for level {}", name, level);
    return "";
  }
  return *text;
}

// ---- LifeTaskHost ----

void GameManager::GrantRefilledLives(int count) {
  // Lives that refill during play are credited without flights; in the other scenes the flight is
  // asked for.
  SaveItems(ItemID::life, count, "Refill_Life_After_Time", SceneName(CurrentScene), {},
            CurrentScene != ENameSceneStay::GameScene, ItemID::None);
}

bool GameManager::TablesLoaded() const { return DataLoader::isLoaded && DataLoader::isLangReady; }

std::string GameManager::LocalizedText(const std::string& key) const { return GetTextLocalization(key); }

// ---- items ----

std::string GameManager::GetSpriteItems(ItemID items) const {
  // Unlimited lives take the last sprite of the list, whatever its length; other items use their
  // enum value as the index.
  if (items == ItemID::UnlimitedLive) return spriteItems.empty() ? std::string() : spriteItems.back();
  const int i = int(items);
  if (i >= 0 && size_t(i) < spriteItems.size()) return spriteItems[size_t(i)];
  return "";
}

std::vector<ItemID> GameManager::GetListItemUnlocked() const {
  std::vector<ItemID> out;
  const CurrentUser* user = CurrentUser::main();
  // Without a player record the level counts as 1, so only items open from the start are listed.
  const int level = user ? user->level() : 1;
  for (int id : {2, 3, 4, 5, 6, 7, 8, 10}) {
    if (size_t(id) >= DataLoader::itemData.item.size()) continue;
    if (DataLoader::itemData.item[size_t(id)].level_unlocked <= level) out.push_back(ItemID(id));
  }
  return out;
}

int GameManager::CheckItemData(ItemID id, int value) const {
  const int i = int(id);
  if (i < 0 || size_t(i) >= DataLoader::itemData.item.size()) return -1;
  const auto& row = DataLoader::itemData.item[size_t(i)];
  const CurrentUser* user = CurrentUser::main();
  const int level = user ? user->level() : 1;
  // Gives the cost of `value` pieces while the item is still locked, and -1 once it is open or has
  // no row. With an unlock level of 8 and a unit price of 100, 3 pieces give 300 at level 5 and -1
  // at level 8.
  return level < row.level_unlocked ? value * row.value_buy : -1;
}

// The record already holds a grant while its pieces still fly, so the part not yet landed is taken
// off: 120 held with 50 in flight shows 70. Use the record itself, not this number, to decide
// whether something can be paid.
int GameManager::ShownCount(ItemID id) const {
  CurrentUser* user = CurrentUser::main();
  if (!user) return 0;
  int count = user->Item(id);
  for (const auto& g : grants_)
    if (g->item == id && !g->finished) count -= g->pending;
  return count;
}

// Puts z at 0, the plane the flights move in, instead of the camera's own depth. Without a camera
// it is the origin.
Vector3 GameManager::ViewCentre() const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  const Vector3 p = camera->transform()->position();
  return {p.x, p.y, 0};
}

bool GameManager::SaveItems(ItemID items, int changeValue, const std::string& action, const std::string& location,
                            SaveCallback SaveSuccess, bool showFx, ItemID buyItem) {
  // No origin is given, so the flights start around the view centre; SaveItemsFx differs only in
  // naming a starting point.
  return Credit({items, changeValue, action, location, buyItem}, {showFx, std::nullopt}, std::move(SaveSuccess));
}

bool GameManager::SaveItemsFx(ItemID items, int changeValue, const std::string& action, const std::string& location,
                              Vector3 origin, SaveCallback SaveSuccess, bool showFx, ItemID buyItem) {
  return Credit({items, changeValue, action, location, buyItem}, {showFx, origin}, std::move(SaveSuccess));
}

void GameManager::ReportGrant(const ::Grant& grant) {
  // Game mode and level are sent only for changes made in the game scene; elsewhere both go out
  // empty.
  const bool inGame = CurrentScene == ENameSceneStay::GameScene;
  const CurrentUser* user = CurrentUser::main();
  const std::string gameMode = inGame ? ToString(typeGame) : "";
  const std::string level = inGame && user ? std::to_string(user->level()) : "";
  auto& analytics = FirebaseAnalyticsManager::instance();
  if (grant.item == ItemID::coin) {
    analytics.moneyChange(grant.reason, "coin", grant.amount, grant.source, grant.boughtItem, gameMode, level);
    return;
  }
  const int id = int(grant.item);
  // Items 2 to 10 are reported as boosters and the remaining ones, lives included, as tickets.
  // Coins have already left through their own event above.
  analytics.itemsChange(grant.reason, id >= 2 && id <= 10 ? "booster" : "ticket", ToString(grant.item),
                        std::to_string(grant.amount), grant.source, gameMode, level);
}

bool GameManager::Credit(const ::Grant& grant, const GrantShow& show, SaveCallback done) {
  // Every refusal goes through here, so the callback hears false exactly when the method returns
  // false, and before it returns.
  auto refused = [&done] {
    if (done) done(false);
    return false;
  };
  CurrentUser* user = CurrentUser::main();
  if (!user) {
    Log::Error("Can not save item {}: there is no player record", ToString(grant.item));
    return refused();
  }
  // The record decides and changes first. Only Credited goes on past the switch, so nothing below
  // can show, sound or report a grant that was not made.
  switch (user->Credit(grant)) {
    case GrantOutcome::Credited:
      break;
    case GrantOutcome::LivesFull:
      OnShowToast("Message/Your_Lives_Are_Full", {0, 0, 0});
      return refused();
    case GrantOutcome::NotEnough:
      // A spend has a negative amount; the sign is turned so that the log shows how many were
      // asked for.
      Log::Warn("Can not spend {} {}: only {} held", -grant.amount, ToString(grant.item), user->Item(grant.item));
      return refused();
    case GrantOutcome::ClockUnknown:
      Log::Warn("Can not give {} minutes of unlimited lives before the clock has its time", grant.amount);
      return refused();
    case GrantOutcome::NotSaved:
      return refused();
  }
  // Unlimited lives fly nowhere and are not reported as an item change.
  if (grant.item == ItemID::UnlimitedLive) {
    if (done) done(true);
    return true;
  }
  if (grant.item == ItemID::coin && grant.amount > 0) AudioAssistant::Shot("Tazlet_GetCoin");
  // Spends never fly, and neither does anything on the splash screen. In those cases the callback
  // hears success at once instead of after the landings.
  const bool flights = show.flights && CurrentScene != ENameSceneStay::SplashScreen && grant.amount > 0;
  if (flights) FlyGrant(grant, show, std::move(done));
  else if (done) done(true);
  ReportGrant(grant);
  return true;
}

void GameManager::FlyGrant(const ::Grant& grant, const GrantShow& show, SaveCallback done) {
  // The flights animate the shown count; `done` hears once the last has landed.
  const ItemID items = grant.item;
  const int changeValue = grant.amount;
  const Vector3 centre = ViewCentre();
  auto start = [&](bool offset) {
    // A given origin is used exactly, for all pieces. Without one, coins and lives scatter up to
    // half a unit around the centre so that they do not lie on top of each other.
    if (show.origin) return *show.origin;
    if (!offset) return centre;
    return Vector3{centre.x + engine::Random::Range(-0.5f, 0.5f), centre.y + engine::Random::Range(-0.5f, 0.5f), 0};
  };
  std::shared_ptr<ItemGrant> flying;
  std::vector<std::pair<Vector3, float>> flights;
  int label = 1;
  if (items == ItemID::coin) {
    // At most ten coins fly, and the last carries the remainder: 57 coins make nine pieces of 5
    // and one of 12. Below ten, each coin flies by itself.
    const int n = changeValue >= 10 ? 10 : changeValue;
    const int unit = changeValue >= 10 ? changeValue / 10 : 1;
    const int unitEnd = changeValue >= 10 ? unit + changeValue % 10 : 1;
    flying = std::make_shared<ItemGrant>(items, n, unit, unitEnd, std::move(done));
    for (int i = 0; i < n; ++i) flights.push_back({start(true), 0.5f + 0.1f * float(i)});
  } else if (items == ItemID::life) {
    flying = std::make_shared<ItemGrant>(items, changeValue, 1, 1, std::move(done));
    float delay = 0.5f;
    for (int i = 0; i < changeValue; ++i) {
      flights.push_back({start(true), delay});
      // The gaps widen with each life: the starts are 0.5, 0.5, 0.58 and 0.74 seconds, since the
      // first step adds nothing.
      delay += 0.08f * float(i);
    }
  } else {
    // Other items fly as a single piece that stands for the whole amount and carries it as its
    // label.
    flying = std::make_shared<ItemGrant>(items, 1, changeValue, changeValue, std::move(done));
    flights.push_back({start(false), 0.5f});
    label = changeValue;
  }
  // Stored before any flight starts, because a flight that cannot be made lands at once and may
  // already take the grant out of the list.
  grants_.push_back(flying);
  // The landings hold the grant weakly, so grants_ decides how long it lives. A piece that lands
  // after FinishGrants finds it gone and only refreshes the counters, and nothing is counted
  // twice.
  std::weak_ptr<ItemGrant> weak = flying;
  for (const auto& [from, delay] : flights) {
    auto landed = [this, weak] {
      if (auto g = weak.lock()) {
        g->Land();
        if (g->finished) std::erase(grants_, g);
      }
      ItemCounter::RefreshAll();
    };
    // A missing effect counts as a landing, so the grant still completes and its callback is not
    // left waiting.
    if (!ShowClampItem(items, from, delay, landed, label)) landed();
  }
  ItemCounter::RefreshAll();
}

void GameManager::FinishGrants() {
  // The list is moved out first: finishing a grant can call back into code that starts another
  // one, which would change the vector being walked.
  auto open = std::move(grants_);
  grants_.clear();
  for (auto& g : open) g->Finish();
}

// On false, no flight was started and `done` has not been called, so the caller must finish the
// work itself. On true, `done` belongs to the effect.
bool GameManager::ShowClampItem(ItemID id, Vector3 origin, float delay, std::function<void()> done, int value,
                                float speed) {
  Fx_ClampItem* templ = id == ItemID::life   ? fxClampLife.get()
                        : id == ItemID::coin ? fxClampCoin.get()
                                             : fxClampItem.get();
  Fx_ClampItem* fx = nullptr;
  if (templ) {
    try {
      if (engine::GameObject* go = engine::TemplateLibrary::Instantiate(templ->gameObject()))
        fx = go->GetComponent<Fx_ClampItem>();
    } catch (const std::exception& e) {
      Log::Error("the fly-in effect does not build: {}", e.what());
    }
  }
  if (!fx) {
    Log::Warn("khong tao duoc item {}", ToString(id));
    return false;
  }
  // Lives and coins have templates of their own; the general template needs the picture of the
  // item it carries.
  if (id != ItemID::life && id != ItemID::coin && fx->icon.IsPresent()) fx->icon->sprite = GetSpriteItems(id);
  // The target: the scene's counter, else a corner of the view.
  Vector3 target;
  BaseScene* scene = baseScene();
  engine::Camera* camera = engine::Camera::main();
  engine::Transform* point = nullptr;
  if (scene)
    point = id == ItemID::life   ? scene->tfIconLife.get()
            : id == ItemID::coin ? scene->tfIconCoin.get()
                                 : scene->tfClampAll.get();
  if (point && camera) {
    Vector3 screen = point->position();
    if (auto* rect = point->GetComponent<engine::UIRect>()) {
      // A UI point is measured by the middle of its screen rectangle, so the flight ends at the
      // icon's centre wherever its pivot lies. The result is then turned from screen to world
      // space.
      auto r = rect->GetScreenRect();
      screen = {r.x + r.width / 2, r.y + r.height / 2, 0};
    }
    target = camera->ScreenToWorldPoint(screen);
    target.z = 0;
  } else {
    const Vector3 c = ViewCentre();
    // The orthographic size is half the view height, and times the aspect it is half the width.
    // With size 5 and aspect 0.5, lives aim 2.5 left and 5 up from the centre, coins 2.5 right and
    // 5 up, and other items 5 straight down.
    const float h = camera ? camera->orthographicSize : 5.f;
    const float a = engine::Screen::aspect();
    target = id == ItemID::life   ? Vector3{c.x - h * a, c.y + h, 0}
             : id == ItemID::coin ? Vector3{c.x + h * a, c.y + h, 0}
                                  : Vector3{c.x, c.y - h, 0};
  }
  fx->OnRun(origin, target, speed, delay, std::move(done), value);
  return true;
}

void GameManager::ShowClampItemLives(std::function<void()> done) {
  // Shows a life flying without crediting one. `done` is passed as a copy, so it can still be
  // called here when the effect cannot be made.
  if (!ShowClampItem(ItemID::life, ViewCentre(), 0, done, 1, 1) && done) done();
}

void GameManager::ShowCollectPuzzle(Vector3 target, std::function<void()> done) {
  Fx_ClampItem* templ = fxCollectPuzzle.get();
  Fx_ClampItem* fx = nullptr;
  if (templ)
    if (engine::GameObject* go = engine::TemplateLibrary::Instantiate(templ->gameObject()))
      fx = go->GetComponent<Fx_ClampItem>();
  // Without the effect the callback runs at once, so whatever waits for the piece to arrive still
  // goes on.
  if (!fx) {
    Log::Warn("khong tao duoc item puzzle");
    if (done) done();
    return;
  }
  Vector3 from = ViewCentre();
  from.y += 2;
  fx->OnRun(from, target, 2, 0, std::move(done), 1);
}

void GameManager::OnReloadAvatar() {
  UserProfile* profile = ProfileManager::userProfile.get();
  // An empty address and the literal "url" both mean that the profile has no picture to load.
  if (!profile || profile->UrlAvatarFacebook().empty() || profile->UrlAvatarFacebook() == "url") return;
  // Only from an allowed address and within the size limit; a bad picture keeps the default.
  engine::Ref<GameManager> self(this);
  // Loading ends some time later, so the callback checks that the manager is still present before
  // it tells the listeners.
  StartCoroutine(Morvi::Leaderboard::PictureLoad::Load(profile->UrlAvatarFacebook(),
                                                       Morvi::Leaderboard::PictureLoad::kOwnAvatarTexture,
                                                       [self](bool ok) {
                                                         if (ok && self.IsPresent()) self->OnAvatarChanged.Invoke();
                                                       }),
                 "ReloadAvatar");
}

void GameManager::OnInviteFBCallback(const std::string& error, const std::string& rawResult) {
  if (!error.empty()) return;
  UserProfile* profile = ProfileManager::userProfile.get();
  if (!profile) return;
  const auto reply = UserInviteData::FromJson(rawResult);
  if (!reply) return;
  const std::string to = reply->to;
  auto split = [](const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    // The comparison includes the end of the text, so an empty piece after a last comma is
    // returned too, and an empty list gives one empty piece. Each round moves start past a comma
    // or past the end, which ends the loop.
    while (start <= list.size()) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      std::string id = list.substr(start, comma - start);
      const size_t a = id.find_first_not_of(" \t\r\n"), b = id.find_last_not_of(" \t\r\n");
      out.push_back(a == std::string::npos ? std::string() : id.substr(a, b - a + 1));
      start = comma + 1;
    }
    return out;
  };
  for (const std::string& id : split(to)) {
    if (id.empty()) continue;
    // Read again for each id, so the checks see what the round before has stored.
    const auto invited = split(profile->UserInvite());
    if (invited.size() > 10) {
      OnShowToast("Message/Invited_Maximum", {0, 0, 0});
      return;
    }
    // An id already in the stored list earns nothing; a new one is stored first and then brings 5
    // coins.
    if (std::find(invited.begin(), invited.end(), id) != invited.end()) continue;
    profile->SetUserInvite(id);
    SaveItems(ItemID::coin, 5, "invite_bonus", "leaderboard_level", {}, true, ItemID::None);
  }
}
