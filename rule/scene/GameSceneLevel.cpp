#include "rule/scene/GameSceneLevel.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "board/contents/ItemColor.h"
#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TimerGoal.h"
#include "board/session/BoardStatics.h"
#include "board/session/ControlAssistant.h"
#include "board/session/FieldAssistant.h"
#include "board/session/GameState.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "board/view/BoardFrameMask.h"
#include "board/view/FieldArea.h"
#include "board/view/GameCamera.h"
#include "board/view/UIFocus.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/content/Project.h"
#include "kit/pool/Fx_Particle.h"
#include "kit/pool/Fx_Suggestion.h"
#include "kit/pool/PoolManager.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/ProfileCipherSettings.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/TrueTime.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/MatchClickSmartGenerator.h"
#include "rule/MoveUtil.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/hud/Feedback.h"
#include "rule/hud/TargetPanelAssistant.h"

using engine::GameObject;
using engine::Log;
using engine::Transform;

namespace {

// The game manager's switch "isUseSmartGenerator" of Config/GameManager; off when the file or the
// switch is missing or not a flag.
bool SmartGeneratorSetting() {
  const std::optional<std::string> text = engine::Resources::LoadText("Config/GameManager");
  if (!text) return false;
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  const auto it = json.is_object() ? json.find("isUseSmartGenerator") : json.end();
  if (json.is_object() && it != json.end() && it->is_boolean()) return it->get<bool>();
  Log::Warn("Config/GameManager: isUseSmartGenerator is not a flag, the smart colour generator is off");
  return false;
}

// A sprite of the scene's own on `go`.
engine::SpriteRenderer* AddSprite(GameObject* go, const char* name, const char* layer, int order, engine::Vector2 size,
                                  engine::Color color) {
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = name;
  sprite->sortingLayerName = layer;
  sprite->sortingOrder = order;
  sprite->size = size;
  sprite->color = color;
  return sprite;
}

}  // namespace

std::optional<std::string> GameSceneLevel::SetFolder(const std::string& set) {
  if (set == "Zumbrel" || set == "ZumbrelLevels") return "ZumbrelLevels";
  if (set == "Levels") return "Levels";
  return std::nullopt;
}

GameSceneLevel::GameSceneLevel() {
  Log::SetSink([this](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) templateErrors.push_back(line);
  });
  try {
    engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Content"));
  } catch (const std::exception& e) {
    errors.push_back(std::string("the template registry does not load: ") + e.what());
  }
  Log::SetSink({});
  if (!Content::HasMain() || !Content::main()->IsInitialized()) {
    errors.push_back("the template registry is not initialised");
    return;
  }

  GameObject::Create("Project")->AddComponent<Project>();

  // The sounds and music of the level, on whatever backend is in use (silent unless the window
  // installed the sound device).
  try {
    engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Templates/Audio/AudioAssistant"));
  } catch (const std::exception& e) {
    Log::Error("the level plays no sound: {}", e.what());
  }

  // The pools, with the hint marker they hand out.
  GameObject* pools = GameObject::Create("PoolManager");
  GameObject* marker = GameObject::Create("Suggestion", pools->transform());
  // A glowing frame around each piece of the suggested group: the pieces stay as bright as
  // ever, so the group reads as one to tap.
  auto* sprite = AddSprite(marker, "highlight_glow", "Chips", 20, {0.72f, 0.72f}, {1, 1, 1, 1});
  auto* hint = marker->AddComponent<Fx_Suggestion>();
  hint->spriteRenderer = sprite;
  // The glow takes the colour of the pieces it rings.
  for (const auto& [color, tint] : RealColors::colors) {
    if (hint->colors.size() <= size_t(color)) hint->colors.resize(size_t(color) + 1, engine::Color::white());
    hint->colors[size_t(color)] = tint;
  }
  marker->SetActive(false);
  auto* pooled = pools->AddComponent<PoolManager>();
  pooled->fx_Suggestion = hint;
  // The flower two lightning bombs make when they meet; the tap rule's pull waits for it.
  pooled->fx_2Hoa = Content::GetTemplate<Fx_Particle>("Fx2Hoa");
  if (!pooled->fx_2Hoa.IsPresent()) Log::Error("GameSceneLevel: no flower effect template Fx2Hoa");

  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<GameCamera>();
  BoardFrameMask::Create();

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* area = GameObject::Create("FieldArea", canvas->transform());
  auto* rect = area->AddComponent<engine::UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  area->AddComponent<FieldArea>();

  GameObject* assistants = GameObject::Create("Assistants");
  assistants->AddComponent<FieldAssistant>();
  // This scene is the shell of every level its assistants start.
  sessions_ = assistants->AddComponent<SessionAssistant>();
  sessions_->shell = this;
  levels_ = assistants->AddComponent<LevelAssistant>();
  levels_->flow = this;
  auto* control = assistants->AddComponent<ControlAssistant>();
  // The smart colour generator of the chip generators, switched on by the game manager's setting.
  assistants->AddComponent<MatchClickSmartGenerator>();
  SlotGenerator::isUseSmartGenerator = SmartGeneratorSetting();

  // The booster runner, and the board input handing a booster the slot it chooses while it asks
  // for one.
  // Each aimed booster's first-use picture, a sprite named like its item; the level screen gives
  // the runner the holder that shows it.
  assistants->AddComponent<BoosterAssistant>()->boosterTutorialImage = {"BreakNChips", "BreakSquareBooster",
                                                                        "BreakCrossLineBooster", "RandomPaintBooster"};
  control->chooser = &BoosterClicks::Chooser();
  BuildHud();
  BuildSpotlight();

  // What the start-up scene does before a level until the game flow has one: the ciphered profile
  // store opened with the settings of Config/ProfileCipher, and the app clock that runs the
  // scheduled tasks, stepped every frame by its own routine.
  if (!ProfileManager::IsOpen()) {
    const ProfileCipherSettings cipher = ProfileCipherSettings::Load();
    ProfileManager::init(cipher.password, cipher.saltKey, cipher.xorKey);
  }
  if (!TrueTime::HasMain()) GameObject::Create("TrueTime")->AddComponent<TrueTime>();

  // The player's record, when the game has not made it: the game's own, whose first start gives
  // a new player the game's first inventory.
  if (!ProfileAssistant::HasMain()) {
    GameObject* profile = nullptr;
    try {
      profile = engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Templates/Flow/ProfileAssistant"));
    } catch (const std::exception& e) {
      Log::Error("GameSceneLevel: the player record has no first inventory: {}", e.what());
    }
    if (!profile) GameObject::Create("ProfileAssistant")->AddComponent<ProfileAssistant>();
  }
}

void GameSceneLevel::BuildHud() {
  try {
    hud_ = engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Templates/HUD/LevelHud"));
  } catch (const std::exception& e) {
    errors.push_back(std::string("the HUD does not load: ") + e.what());
    return;
  }
  // The board keeps the part of the screen the HUD's field frame gives it, in the HUD's units:
  // below the goals and above the booster bars in every window shape.
  Transform* frame = hud_->transform()->Find("FieldFrame");
  GameObject* area = GameObject::Find("FieldArea");
  const auto* from = frame ? frame->gameObject()->GetComponent<engine::UIRect>() : nullptr;
  auto* rect = area ? area->GetComponent<engine::UIRect>() : nullptr;
  if (!from || !rect) {
    errors.push_back("the HUD has no field frame");
    return;
  }
  area->transform()->SetParent(hud_->transform(), false);
  rect->anchorMin = from->anchorMin;
  rect->anchorMax = from->anchorMax;
  rect->anchoredPosition = from->anchoredPosition;
  rect->sizeDelta = from->sizeDelta;
  // The board's effects find the moves display and the point at the bottom of the screen that
  // moves and paint fly from by their tags.
  std::vector<ObjectTag*> tags;
  hud_->GetComponentsInChildren(tags, true);
  for (ObjectTag* tag : tags) tag->Add();
}

GameObject* GameSceneLevel::hud() const { return hud_; }

// The spotlight of tutorials and aimed boosters, with its shade in front of the board: the lifted
// slots go on the "UI" layer above it, the booster's target marker stays above it.
void GameSceneLevel::BuildSpotlight() {
  GameObject* go = GameObject::Create("UIFocus");
  auto* focus = go->AddComponent<UIFocus>();
  GameObject* shade = GameObject::Create("ColliderBlock", go->transform());
  AddSprite(shade, "shade", "Effects", 40, {400, 400}, {0.03f, 0.04f, 0.1f, 0.6f});
  shade->SetActive(false);
  focus->colliderBlock = shade;

  // The transparent block that swallows every touch of the level screen while a tutorial step
  // does not wait for one: a clear panel over the HUD, below the script's own canvas and the popups.
  GameObject* ui = GameObject::Create("SpotlightCanvas", go->transform());
  auto* canvas = ui->AddComponent<engine::Canvas>();
  canvas->referenceResolution = {54, 96};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 3;
  // The dim panel behind a lifted UI element (a booster button a tutorial asks for): it takes
  // every other touch of the screen; its click may end the spotlight.
  GameObject* dim = GameObject::Create("CanvasBlock", ui->transform());
  auto* dimRect = dim->AddComponent<engine::UIRect>();
  dimRect->anchorMin = {0, 0};
  dimRect->anchorMax = {1, 1};
  dimRect->sizeDelta = {0, 0};
  auto* dimImage = dim->AddComponent<engine::Image>();
  dimImage->color = {0.03f, 0.04f, 0.1f, 0.6f};
  dimImage->raycastTarget = true;
  dim->AddComponent<engine::Button>();
  dim->SetActive(false);
  focus->canvasBlock = dim;
  GameObject* block = GameObject::Create("TransparentCanvasBlock", ui->transform());
  auto* rect = block->AddComponent<engine::UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  auto* image = block->AddComponent<engine::Image>();
  image->color = {0, 0, 0, 0};
  image->raycastTarget = true;
  block->SetActive(false);
  focus->transparentCanvasBlock = block;
}

GameSceneLevel::~GameSceneLevel() {
  Log::SetSink({});
  // What outlives the scene's level part (the session until the next level, the assistants until
  // the world is cleared) falls back to its stand-in.
  if (SessionAssistant* a = sessions_.get(); a && a->shell == this) a->shell = nullptr;
  if (LevelAssistant* a = levels_.get(); a && a->flow == this) a->flow = nullptr;
}

bool GameSceneLevel::StartText(const std::string& text, const std::string& source) {
  std::shared_ptr<LevelDesign> design;
  try {
    design = LevelDesign::Preload(text, source)->Load();
  } catch (const std::exception& e) {
    errors.push_back(e.what());
    return false;
  }
  if (LevelAssistant::HasMain()) LevelAssistant::main()->design = design;
  LevelDesign::selected = design;
  Project::randomSeed = PlayRandom::Range(9, 999);
  Log::SetSink([this](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  if (SessionAssistant::HasMain()) SessionAssistant::main()->StartSession(design);
  Log::SetSink({});
  if (!SessionInfo::current || !SessionInfo::current->rule) {
    if (errors.empty()) errors.push_back(source + ": the level does not start");
    return false;
  }
  return true;
}

bool GameSceneLevel::StartLevel(int number, const std::string& set) {
  // Without a set named, the level assistant's choice by the remote setting.
  const std::optional<std::string> folder = set.empty() ? LevelAssistant::LevelFolder() : SetFolder(set);
  if (!folder) {
    errors.push_back("unknown level set \"" + set + "\"");
    return false;
  }
  const std::string path = *folder + "/level_" + std::to_string(number);
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    errors.push_back(path + ": no such level");
    return false;
  }
  return StartText(*text, path);
}

void GameSceneLevel::Step() {
  engine::World::Get().Step(kFrameTime);
  ++frames;
}

SessionInfo* GameSceneLevel::session() const { return SessionInfo::current.get(); }

LevelRule* GameSceneLevel::rule() const {
  SessionInfo* s = session();
  return s ? s->rule.get() : nullptr;
}

PlayingMode GameSceneLevel::mode() const {
  LevelRule* r = rule();
  return r ? r->GetMode() : PlayingMode::NA;
}

bool GameSceneLevel::ReadyForTap() const {
  SessionInfo* s = session();
  LevelRule* r = rule();
  if (!s || !r || !s->isPlaying || r->disableClick || r->GetMode() != PlayingMode::Wait) return false;
  if (s->GetMovesCount() < 1) return false;
  if (auto* tap = dynamic_cast<MatchClickRule*>(r); tap && tap->isRunningMatchRoutine) return false;
  return !ControlAssistant::HasMain() || ControlAssistant::main()->GetMode() == ControlMode::Regular;
}

bool GameSceneLevel::Tap(int2 position) {
  Slot* s = Slot::HasSlot(position);
  if (!s || !ControlAssistant::HasMain()) return false;
  engine::Input::InjectTap(ControlAssistant::main()->WorldToScreen(s->transform()->position()));
  return true;
}

void GameSceneLevel::ClearBoardStatics() {
  BoardStatics::Clear();
  MatchClickRule::matching = false;
  GameState::canTapToSkip = false;
  BoosterClicks::Reset();
  BoosterAssistant::prepaid.clear();
}

void GameSceneLevel::ClearLevelStatics() {
  ClearBoardStatics();
  ProfileManager::Close();
  TrueTime::Clear();
}

void GameSceneLevel::ResetWorld() {
  ClearLevelStatics();
  LevelDesign::selected.reset();
  engine::Input::Reset();
  engine::TemplateLibrary::Clear();
  engine::World::Get().Clear();
}

void GameSceneLevel::ResetWorldKeepingTemplates() {
  ClearLevelStatics();
  LevelDesign::selected.reset();
  engine::Input::Reset();
  engine::TemplateLibrary::KeepForNextLevel();
  engine::World::Get().ClearKeepingTemplates();
}

// ---- the level's shell ----

void GameSceneLevel::OnPopupOutOfMove(std::function<void()> onClose) {
  if (flow_) return flow_->OnPopupOutOfMove(std::move(onClose));
  ILevelShell::OnPopupOutOfMove(std::move(onClose));
}

void GameSceneLevel::OnGameWin() {
  if (flow_) return flow_->OnGameWin();
  won = true;
  result = "Level complete!";
}

void GameSceneLevel::OnGameLose() {
  if (flow_) return flow_->OnGameLose();
  won = false;
  result = "Out of moves";
  if (SessionInfo* s = session())
    for (ILevelGoal* goal : s->GetGoals())
      if (dynamic_cast<TimerGoal*>(goal) && goal->IsFailed()) result = "Out of time";
}

void GameSceneLevel::UIFocusInit() {
  if (UIFocus::HasMain()) UIFocus::main()->Init();
}

void GameSceneLevel::ShowTargetPanel() {
  if (TargetPanelAssistant::HasMain()) return TargetPanelAssistant::main()->Show();
  ILevelShell::ShowTargetPanel();
}

void GameSceneLevel::HideTargetPanel() {
  if (TargetPanelAssistant::HasMain()) return TargetPanelAssistant::main()->Hide();
  ILevelShell::HideTargetPanel();
}

void GameSceneLevel::ForceUpdateCounters() {
  if (TargetPanelAssistant::HasMain()) return TargetPanelAssistant::main()->ForceUpdateCounters();
  ILevelShell::ForceUpdateCounters();
}

// The praise words score in every scene, with a banner or without one.
void GameSceneLevel::FeedbackPlay(const std::string& word) { Feedback::Play(word); }

void GameSceneLevel::ClearTweens() { MoveUtil::Clear(); }
