/*
 * Puts one level on screen under a HUD assembled node by node in code. ParseOptions turns
 * command-line words into Options; Build drops the previous scene, makes a new LevelScene, lays
 * out the HUD, starts the level and last adds the score bar, which needs a session. From then on
 * the view component polls the current session and the scene's result on every update and copies
 * them to the labels. The file-wide scene pointer is the shared state behind Build, Close and
 * result().
 */
#include "app/common/GameScreen.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "app/common/BoosterBarView.h"
#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/SlotRenderer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "kit/content/ObjectTag.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"
#include "rule/MoveUtil.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/hud/Feedback.h"
#include "rule/hud/ScoreCounter.h"
#include "rule/hud/ScoreStar.h"
#include "rule/hud/TargetPanelAssistant.h"
#include "rule/scene/LevelScene.h"

using namespace engine;

namespace {

// Null before the first Build and after Close, so result() has to test it.
std::unique_ptr<LevelScene> scene;

// Both anchors get the same point, so the node does not stretch with its parent: position is an
// offset from that point and size is the node's own size.
UIRect* UiNode(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

// The box is 900 wide and 1.6 times the font size high, so size 40 gives 64. Raycasts are off so
// that a label does not catch presses; the caller sets the text.
Label* Text(const std::string& name, Transform* parent, float size, Vector2 position, Color color) {
  auto* r = UiNode(name, parent, {0.5f, 0.5f}, position, {900, size * 1.6f});
  auto* l = r->gameObject()->AddComponent<Label>();
  l->fontSize = size;
  l->color = color;
  l->raycastTarget = false;
  return l;
}

// Shows the praise banner's word while its skeleton plays: the skin names the word.
class FeedbackWord : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;
  Ref<Label> label;
  void Update() override {
    SkeletonAnimation* s = skeleton.get();
    Label* l = label.get();
    if (!s || !l) return;
    // A disabled skeleton yields an empty word, which blanks the label below; a skin named "good"
    // shows as "Good!" in bold.
    std::string word = s->enabled() ? s->skinName() : std::string();
    // The cast is needed because std::toupper is undefined for a negative char.
    if (!word.empty()) word[0] = char(std::toupper(static_cast<unsigned char>(word[0])));
    l->text = word.empty() ? "" : "<b>" + word + "!</b>";
  }
};

// Keeps the level screen: lays the board background once the field stands, updates the HUD
// texts and shows the result; Escape leaves.
class GameScreenView : public Component {
 public:
  Ref<Label> moves, score, result;
  Ref<GameObject> resultPanel;
  // Empty until LayBackground succeeds; Update retries for as long as it is empty.
  Ref<SlotRenderer> background;
  Ref<Transform> resultGoals;

  // Escape is handled before the session check, so leaving also works while no session exists.
  void Update() override {
    // The back key cancels a running booster and does nothing else.
    if (Input::GetKeyDown(Key::Escape) && !BoosterBarView::Back()) World::Get().RequestQuit();
    auto session = SessionInfo::current;
    if (!session) return;
    if (!IsPresent(background)) LayBackground(*session);
    if (IsPresent(score)) score->text = std::to_string(session->Score());
    const std::string& shown = GameScreen::result();
    if (IsPresent(result) && result->text != shown) {
      result->text = shown.empty() ? "" : "<b>" + shown + "</b>";
      // The panel is built inactive and opens with the first non-empty result; an empty one hides
      // it again.
      if (GameObject* panel = resultPanel.get()) panel->SetActive(!shown.empty());
    }
    SpreadResultGoals();
  }

 private:
  // The goal preview of the result puts its counters on one spot: they stand in a row.
  void SpreadResultGoals() {
    Transform* row = resultGoals.get();
    if (!row || !row->gameObject()->activeInHierarchy()) return;
    // Counters stand 130 apart, centred on the row: three land at -130, 0 and 130, two at -65 and
    // 65. With no children the loop body never runs, so size() - 1 cannot wrap.
    const std::vector<Transform*> counters = row->children();
    for (size_t i = 0; i < counters.size(); ++i)
      if (auto* r = counters[i]->gameObject()->GetComponent<UIRect>())
        r->anchoredPosition = {130.f * (float(i) - float(counters.size() - 1) / 2), 0};
  }

  // The board background follows the designed slots, once every one of them stands.
  void LayBackground(const SessionInfo& session) {
    // Slots appear over several frames, so a count that differs from the design's means the field
    // is still incomplete; returning here leaves the work to a later update.
    if (!session.design() || Slot::all.empty() || Slot::all.size() != session.design()->slots.size()) return;
    auto* renderer = Content::Emit<SlotRenderer>("BoardBackground");
    if (!renderer) return;
    if (FieldAssistant::HasMain())
      if (Transform* folder = FieldAssistant::main()->sceneFolder.get()) renderer->transform()->SetParent(folder);
    // Set after the re-parenting, so the zero is relative to the scene folder rather than to the
    // former parent.
    renderer->transform()->localPosition = {0, 0, 0};
    std::vector<int2> positions;
    for (const auto& s : session.design()->slots) positions.push_back(s.position);
    renderer->Rebuild(positions);
    background = renderer;
  }
};

}  // namespace

// The three known options each consume the following word as their value. A repeated option
// overwrites the earlier value, and after a failure options and rest may already be partly filled.
bool GameScreen::ParseOptions(const std::vector<std::string>& args, Options& options, std::vector<std::string>& rest,
                              std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--level" && a != "--set" && a != "--boosters") {
      rest.push_back(a);
      continue;
    }
    // The next word is taken as the value whatever it looks like, so "--level --set" fails later,
    // as a bad level number; only an option at the very end fails here.
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    if (a == "--set") {
      // Only tests that the set is known; the name is stored and its folder is looked up again
      // when needed.
      if (!LevelScene::SetFolder(v)) {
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
        // For "a,b" the first pass cuts 0 to 1 and moves start to 2, the second cuts 2 to 3 and
        // moves it to 4, past the size of 3, which ends the loop. Because start may equal the
        // size, a trailing comma still produces an empty name to be checked.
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
    // At most eight digits pass, so std::stoi stays within int. Signs, letters and an empty value
    // become 0 and are refused below together with a literal 0; "007" is read as 7.
    const bool digits =
        !v.empty() && v.size() < 9 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int n = digits ? std::stoi(v) : 0;
    if (n < 1) {
      error = "--level takes a level number from 1, not '" + v + "'";
      return false;
    }
    options.level = n;
  }
  // Checked after the loop so that the options may come in any order; 0 can stand for "no level"
  // because the parser accepts numbers from 1 only.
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

// An empty set means Zumbrel, and an unknown one falls back to the ZumbrelLevels folder, giving
// for level 12 "ZumbrelLevels/level_12".
std::string GameScreen::DesignPath(int level, const std::string& set) {
  return LevelScene::SetFolder(set.empty() ? "Zumbrel" : set).value_or("ZumbrelLevels") + "/level_" +
         std::to_string(level);
}

// Returns a reference, hence the static empty string. A reference into the scene is valid only
// until the next Close or Build.
const std::string& GameScreen::result() {
  static const std::string none;
  return scene ? scene->result : none;
}

void GameScreen::Close() {
  scene.reset();
  // This flag is static and outlives the scene, so a banner cut short would otherwise still count
  // as playing in the next level.
  Feedback::isPlaying = false;
}

bool GameScreen::Build(const Options& options) {
  // Destroys the old scene before the new one is constructed; the assignment alone would have both
  // alive at once.
  Close();
  scene = std::make_unique<LevelScene>();
  for (const std::string& e : scene->errors) Log::Error("GameScreen: {}", e);
  if (!scene->ok()) return false;

  // The board keeps the lower part of the screen; the HUD the top.
  if (GameObject* area = GameObject::Find("FieldArea"))
    if (auto* rect = area->GetComponent<UIRect>()) {
      // Anchors are fractions of the parent: full width, from 17% to 75% of the height, which
      // leaves the top quarter to the HUD.
      rect->anchorMin = {0, 0.17f};  // the booster bars lie under it
      rect->anchorMax = {1, 0.75f};
    }

  auto* canvasGo = GameObject::Create("HUD");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 1;
  auto* top = UiNode("TopPanel", canvasGo->transform(), {0.5f, 1}, {0, -190}, {1000, 320});
  top->gameObject()->AddComponent<Image>()->sprite = "panel";
  const Color ink{0.36f, 0.2f, 0.09f, 1};
  Text("MovesCaption", top->transform(), 40, {-300, 80}, ink)->text = "Moves";
  auto* moves = Text("MovesCounter", top->transform(), 96, {-300, -10}, ink);
  moves->gameObject()->tag = "MovesCounter";
  // The boards' effects find the moves display and the point at the bottom of the screen that
  // moves and paint fly from by these tags.
  auto tagAs = [](GameObject* go, const char* name) {
    auto* t = go->AddComponent<ObjectTag>();
    t->tag = name;
    t->Add();
  };
  tagAs(moves->gameObject(), "MovesCounter");
  tagAs(UiNode("BottomDeep", canvasGo->transform(), {0.5f, 0}, {0, 40}, {10, 10})->gameObject(), "BottomDeep");
  moves->gameObject()->AddComponent<ScoreCounter>()->txtMoves = moves;
  Text("ScoreCaption", top->transform(), 40, {250, 80}, ink)->text = "Score";
  auto* score = Text("Score", top->transform(), 72, {250, 0}, ink);

  // The goal panel: a row of holders under the top panel.
  auto* goals = GameObject::Create("TargetPanel", canvasGo->transform());
  goals->AddComponent<UIRect>()->sizeDelta = {0, 0};
  // Inactive while the component is added and its holders are collected, so it is first enabled
  // with tfTarget complete.
  goals->SetActive(false);
  auto* targets = goals->AddComponent<TargetPanelAssistant>();
  for (int i = 0; i < 3; ++i) {
    // The holders stand at x -170, 0 and 170. They are children of the canvas, not of the goal
    // panel, and start hidden.
    auto* holder = UiNode("Target" + std::to_string(i + 1), canvasGo->transform(), {0.5f, 1},
                          {-170.f + 170.f * float(i), -405}, {150, 135});
    holder->gameObject()->SetActive(false);
    targets->tfTarget.push_back(holder->transform());
  }
  goals->SetActive(true);

  auto* panel = UiNode("ResultPanel", canvasGo->transform(), {0.5f, 0.5f}, {0, 0}, {900, 440});
  panel->gameObject()->AddComponent<Image>()->sprite = "panel";
  auto* resultLabel = Text("Result", panel->transform(), 84, {0, 0}, ink);
  // The result shows the stars of the score and where the goals stand.
  auto* resultStars = panel->gameObject()->AddComponent<ScoreStar>();
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -120, 0 and 120, the middle one 20 higher. An empty star is made first
    // at the same spot, so hiding the full one uncovers it.
    const Vector2 at{-120.f + 120.f * float(i), i == 1 ? 140.f : 120.f};
    UiNode("StarBack" + std::to_string(i + 1), panel->transform(), {0.5f, 0.5f}, at, {96, 96})
        ->gameObject()
        ->AddComponent<Image>()
        ->sprite = "star_empty";
    auto* star = UiNode("Star" + std::to_string(i + 1), panel->transform(), {0.5f, 0.5f}, at, {96, 96});
    star->gameObject()->AddComponent<Image>()->sprite = "star";
    (i == 0 ? resultStars->star1 : i == 1 ? resultStars->star2 : resultStars->star3) = star->gameObject();
  }
  auto* resultGoals = UiNode("ResultGoals", panel->transform(), {0.5f, 0.5f}, {0, -125}, {0, 0});
  // Switched off until the preview type is set, for the same reason as the goal panel.
  resultGoals->gameObject()->SetActive(false);
  resultGoals->gameObject()->AddComponent<TargetPanelPreview>()->type = PreviewType::Current;
  resultGoals->gameObject()->SetActive(true);
  panel->gameObject()->SetActive(false);

  // The praise banner over the board, and the tween helper.
  auto* banner = UiNode("Feedback", canvasGo->transform(), {0.5f, 0.5f}, {0, 120}, {900, 200});
  auto* word = Text("Word", banner->transform(), 120, {0, 0}, {1, 0.86f, 0.3f, 1});
  auto* skeleton = banner->gameObject()->AddComponent<SkeletonAnimation>();
  skeleton->skeletonDataAsset = "FeedbackBanner";
  skeleton->Initialize(false);
  auto* mirror = banner->gameObject()->AddComponent<FeedbackWord>();
  mirror->skeleton = skeleton;
  mirror->label = word;
  auto* feedback = GameObject::Create("FeedbackAssistant");
  // The skeleton is handed over before Feedback is first enabled.
  feedback->SetActive(false);
  feedback->AddComponent<Feedback>()->skeletonGraphic = skeleton;
  feedback->SetActive(true);
  GameObject::Create("MoveUtil")->AddComponent<MoveUtil>();

  auto* view = GameObject::Create("GameScreen")->AddComponent<GameScreenView>();
  view->resultGoals = resultGoals->transform();
  view->moves = moves;
  view->score = score;
  view->result = resultLabel;
  view->resultPanel = panel->gameObject();

  // The booster bar under the board and the accept/cancel bar above it.
  BoosterBarView::Build(canvasGo->transform());

  // Comes after the HUD so that the tagged nodes and goal holders exist before the level starts.
  if (!scene->StartLevel(options.level, options.set.empty() ? "Zumbrel" : options.set)) {
    for (const std::string& e : scene->errors) Log::Error("GameScreen: {}", e);
    return false;
  }
  // Start boosters asked for on the command line run before the first tap.
  if (!options.boosters.empty()) {
    std::string error;
    if (!BoosterAssistant::QueueStartBoosters(options.boosters, error)) {
      Log::Error("GameScreen: --boosters: {}", error);
      return false;
    }
  }
  // The score gauge reads the session when it is enabled: it comes once the session exists.
  if (GameObject* bar = Content::GetItem("ScoreBar")) {
    bar->transform()->SetParent(top->transform(), false);
    // Sits in the score column at x 250, between the caption at 80 and the number at 0.
    if (auto* r = bar->GetComponent<UIRect>()) r->anchoredPosition = {250, 40};
  } else {
    // A missing gauge is only logged; Build still reports success.
    Log::Error("GameScreen: no score bar template");
  }
  return true;
}
