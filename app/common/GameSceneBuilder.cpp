#include "app/common/GameSceneBuilder.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "app/common/BoosterBarView.h"
#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/SlotRenderer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/localization/BaseLocalization.h"
#include "flow/manager/GameManager.h"
#include "kit/content/Content.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/hud/Feedback.h"
#include "rule/scene/GameSceneLevel.h"

using namespace engine;

namespace {

std::unique_ptr<GameSceneLevel> scene;

// Shows the praise banner's word while its skeleton plays: the skin names the word.
class FeedbackWord : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;
  Ref<Label> label;
  void Update() override {
    SkeletonAnimation* s = skeleton.get();
    Label* l = label.get();
    if (!s || !l) return;
    std::string word = s->enabled() ? s->skinName() : std::string();
    if (!word.empty()) word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
    l->text = word.empty() ? "" : "<b>" + word + "!</b>";
  }
};

// Keeps the level screen: lays the board background once the field stands, updates the HUD
// texts and shows the result; Escape leaves.
class GameSceneView : public Component {
 public:
  Ref<Label> moves, score, result;
  Ref<GameObject> resultPanel;
  Ref<SlotRenderer> background;
  Ref<Transform> resultGoals;
  Ref<GameObject> stars[3];
  // The level alone on screen: the back key leaves the game. Inside the game scene the key and
  // the way out of a level belong to the scene.
  bool standalone = true;

  void Update() override {
    // The back key cancels a running booster and does nothing else; without one it leaves the
    // level, which books the attempt as a quit.
    if (standalone && Input::GetKeyDown(Key::Escape) && !BoosterBarView::Back()) {
      LeaveLevel();
      World::Get().RequestQuit();
    }
    auto session = SessionInfo::current;
    if (!session) return;
    if (!IsPresent(background)) LayBackground(*session);
    if (IsPresent(score)) score->text = std::to_string(session->Score());
    const std::string& shown = GameSceneBuilder::result();
    if (IsPresent(result) && result->text != shown) {
      result->text = shown.empty() ? "" : "<b>" + shown + "</b>";
      if (GameObject* panel = resultPanel.get()) panel->SetActive(!shown.empty());
      // A lost level earned no stars.
      if (!shown.empty() && !GameSceneBuilder::won())
        for (auto& star : stars)
          if (GameObject* s = star.get()) s->SetActive(false);
    }
    SpreadResultGoals();
  }

  // Closing the window while a level is played leaves it as Escape does.
  void OnApplicationQuit() override {
    if (standalone) LeaveLevel();
  }

 private:
  static void LeaveLevel() {
    const auto session = SessionInfo::current;
    if (session && session->isPlaying && SessionAssistant::HasMain()) SessionAssistant::main()->Quit();
  }

  // The goal preview of the result puts its counters on one spot: they stand in a row.
  void SpreadResultGoals() {
    Transform* row = resultGoals.get();
    if (!row || !row->gameObject()->activeInHierarchy()) return;
    const std::vector<Transform*> counters = row->children();
    for (size_t i = 0; i < counters.size(); ++i)
      if (auto* r = counters[i]->gameObject()->GetComponent<UIRect>())
        r->anchoredPosition = {130.f * (float(i) - float(counters.size() - 1) / 2), 0};
  }

  // The board background follows the designed slots, once every one of them stands.
  void LayBackground(const SessionInfo& session) {
    if (!session.design() || Slot::all.empty() || Slot::all.size() != session.design()->slots.size()) return;
    auto* renderer = Content::Emit<SlotRenderer>("BoardBackground");
    if (!renderer) return;
    if (FieldAssistant::HasMain())
      if (Transform* folder = FieldAssistant::main()->sceneFolder.get()) renderer->transform()->SetParent(folder);
    renderer->transform()->localPosition = {0, 0, 0};
    std::vector<int2> positions;
    for (const auto& s : session.design()->slots) positions.push_back(s.position);
    renderer->Rebuild(positions);
    background = renderer;
  }
};

}  // namespace

bool GameSceneBuilder::ParseOptions(const std::vector<std::string>& args, Options& options,
                                    std::vector<std::string>& rest, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--level" && a != "--set" && a != "--boosters") {
      rest.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    if (a == "--set") {
      if (!GameSceneLevel::SetFolder(v)) {
        error = "--set takes Zumbrel or Levels, not '" + v + "'";
        return false;
      }
      options.set = v;
      continue;
    }
    if (a == "--boosters") {
      // Item names, as the player record keys them; whether a booster stands for each is known
      // once the templates are loaded.
      for (size_t start = 0; start <= v.size();) {
        size_t end = v.find(',', start);
        if (end == std::string::npos) end = v.size();
        const std::string name = v.substr(start, end - start);
        start = end + 1;
        const std::optional<ItemID> item = FromString<ItemID>(name);
        if (!item || *item == ItemID::None) {
          error = "--boosters takes booster item names such as RocketStartBooster or extramoves, not '" + name + "'";
          return false;
        }
      }
      options.boosters = v;
      continue;
    }
    const bool digits =
        !v.empty() && v.size() < 9 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int n = digits ? std::stoi(v) : 0;
    if (n < 1) {
      error = "--level takes a level number from 1, not '" + v + "'";
      return false;
    }
    options.level = n;
  }
  if (!options.set.empty() && options.level == 0) {
    error = "--set needs --level";
    return false;
  }
  if (!options.boosters.empty() && options.level == 0) {
    error = "--boosters needs --level";
    return false;
  }
  return true;
}

std::string GameSceneBuilder::DesignPath(int level, const std::string& set) {
  return (set.empty() ? LevelAssistant::LevelFolder() : GameSceneLevel::SetFolder(set).value_or("ZumbrelLevels")) +
         "/level_" + std::to_string(level);
}

const std::string& GameSceneBuilder::result() {
  static const std::string none;
  return scene ? scene->result : none;
}

bool GameSceneBuilder::won() { return scene && scene->won; }

GameSceneLevel* GameSceneBuilder::Level() { return scene.get(); }

void GameSceneBuilder::Close() {
  scene.reset();
  Feedback::isPlaying = false;
}

bool GameSceneBuilder::Build(const Options& options) {
  Close();
  scene = BuildLevel(true);
  if (!scene) return false;
  if (!scene->StartLevel(options.level, options.set)) {
    for (const std::string& e : scene->errors) Log::Error("GameSceneBuilder: {}", e);
    return false;
  }
  // Start boosters asked for on the command line run before the first tap.
  if (!options.boosters.empty()) {
    std::string error;
    if (!BoosterAssistant::QueueStartBoosters(options.boosters, error)) {
      Log::Error("GameSceneBuilder: --boosters: {}", error);
      return false;
    }
  }
  return true;
}

std::unique_ptr<GameSceneLevel> GameSceneBuilder::BuildLevel(bool standalone) {
  auto level = std::make_unique<GameSceneLevel>();
  for (const std::string& e : level->errors) Log::Error("GameSceneBuilder: {}", e);
  if (!level->ok()) return nullptr;

  // The HUD is the scene's, from its template: its layout, texts and pictures.
  GameObject* hud = level->hud();
  if (!hud) return nullptr;
  auto node = [hud](const char* path) -> GameObject* {
    Transform* t = hud->transform()->Find(path);
    if (!t) Log::Error("GameSceneBuilder: the HUD has no {}", path);
    return t ? t->gameObject() : nullptr;
  };
  auto label = [&node](const char* path) -> Label* {
    GameObject* go = node(path);
    return go ? go->GetComponent<Label>() : nullptr;
  };

  // The praise banner shows its word as text.
  if (GameObject* banner = node("Feedback")) {
    auto* mirror = banner->AddComponent<FeedbackWord>();
    mirror->skeleton = banner->GetComponent<SkeletonAnimation>();
    mirror->label = label("Feedback/Word");
  }

  auto* view = GameObject::Create("GameSceneBuilder")->AddComponent<GameSceneView>();
  if (GameObject* goals = node("ResultPanel/ResultGoals")) view->resultGoals = goals->transform();
  view->moves = label("TopPanel/MovesCounter");
  view->score = label("TopPanel/Score");
  view->result = label("ResultPanel/Result");
  view->resultPanel = node("ResultPanel");
  view->stars[0] = node("ResultPanel/Star1");
  view->stars[1] = node("ResultPanel/Star2");
  view->stars[2] = node("ResultPanel/Star3");

  view->standalone = standalone;

  // The booster bar under the board and the accept/cancel bar above it.
  BoosterBarView::Build(hud->transform());

  // In the game the level's labels speak the player's language (the level alone on screen has no
  // language tables and keeps the template's English).
  if (GameManager::instance()) {
    auto* texts = hud->AddComponent<BaseLocalization>();
    auto add = [&](const char* key, const char* path, const char* start = "", const char* end = "") {
      TextLocalization t;
      t.key = key;
      t.txt_Text = label(path);
      t.textStart = start;
      t.textEnd = end;
      texts->listTextLocalization.push_back(t);
    };
    add("Moves", "TopPanel/MovesCaption");
    add("Score", "TopPanel/ScoreCaption");
    add("Button/Cancel", "BoosterUI/Bar/Cancel/Label", "<b>", "</b>");
    add("Button/Accept", "BoosterUI/Bar/Accept/Label", "<b>", "</b>");
  }
  return level;
}
