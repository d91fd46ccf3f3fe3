// The game executable. With --level N it opens that level and plays it with the mouse; without,
// it shows a demo scene: the board with the six chips, and the start texts in Japanese and Korean.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/Bootstrap.h"
#include "app/common/GameApp.h"
#include "app/common/GameScreen.h"
#include "app/common/ScriptRunner.h"
#include "app/common/WindowLoop.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"

using namespace engine;

namespace {

constexpr int kBoard = 7;

// Escape, the back key, leaves.
struct QuitOnBack : Component {
  void Update() override {
    if (Input::GetKeyDown(Key::Escape)) World::Get().RequestQuit();
  }
};

// Breathes a label's transparency, like a "tap to start" prompt does.
struct Breathe : Component {
  void Update() override {
    if (auto* l = GetComponent<Label>()) l->color.a = 0.75f + 0.25f * std::cos(float(Time::time) * 3.f);
  }
};

SpriteRenderer* Sprite(const std::string& name, const std::string& sprite, Vector3 at, Vector2 size,
                       const std::string& layer, Transform* parent) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->localPosition = at;
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingLayerName = layer;
  return r;
}

// A soft light around the board: a ring of quads fading outwards from under its frame.
void BoardGlow(Transform* parent, float half, float width) {
  auto* go = GameObject::Create("BoardGlow", parent);
  go->transform()->localPosition = {kBoard / 2.f, kBoard / 2.f, 0};
  auto* mr = go->AddComponent<MeshRenderer>();
  mr->sortingLayerName = "Background";
  mr->sortingOrder = -1;
  mr->mesh = std::make_shared<Mesh>();
  Mesh& m = *mr->mesh;
  m.name = "BoardGlow";
  const float in = half - width, out = half + width;
  const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (auto c : corners) {
    m.vertices.push_back({c.x * in, c.y * in, 0});
    m.colors.push_back({0.55f, 0.6f, 1.f, 0.45f});
    m.vertices.push_back({c.x * out, c.y * out, 0});
    m.colors.push_back({0.55f, 0.6f, 1.f, 0.f});
  }
  for (int i = 0; i < 4; ++i) {
    int a = 2 * i, b = 2 * ((i + 1) % 4);
    m.triangles.insert(m.triangles.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

UIRect* UiNode(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
               Vector2 size) {
  auto* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

Label* Text(const std::string& name, Transform* parent, const std::string& text, float size, Vector2 position,
            Color color) {
  auto* r = UiNode(name, parent, {0, 0.5f}, {1, 0.5f}, position, {-40, size * 1.6f});
  auto* l = r->gameObject()->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->color = color;
  l->raycastTarget = false;
  return l;
}

void BuildDemo() {
  GameObject::Create("Quit")->AddComponent<QuitOnBack>();

  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->localPosition = {kBoard / 2.f, kBoard / 2.f, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 7.2f;
  camera->backgroundColor = {0.106f, 0.118f, 0.231f, 1};

  // The board: a frame, one tile per slot and a chip on every tile.
  auto* board = GameObject::Create("Board")->transform();
  BoardGlow(board, kBoard / 2.f + 0.25f, 0.27f);
  Sprite("Frame", "board", {kBoard / 2.f, kBoard / 2.f, 0}, {kBoard + 0.5f, kBoard + 0.5f}, "Background", board);
  static const char* const kLayout[kBoard] = {
      "RRGBBYP", "RGGBYYP", "OOGPBYR", "OYYPPGR", "BBYOPGG", "PBROOYG", "PPRROYB",
  };
  static const char* const kChips = "RGBYPO";
  static const char* const kNames[] = {"chip_red",    "chip_green",  "chip_blue",
                                       "chip_yellow", "chip_purple", "chip_orange"};
  for (int y = 0; y < kBoard; ++y) {
    for (int x = 0; x < kBoard; ++x) {
      Vector3 at{x + 0.5f, y + 0.5f, 0};
      auto* tile = Sprite("Tile", "tile", at, {0.98f, 0.98f}, "Board", board);
      if ((x + y) % 2) tile->color = {0.9f, 0.92f, 1.f, 1};
      char c = kLayout[kBoard - 1 - y][x];
      int kind = int(std::string(kChips).find(c));
      Sprite("Chip", kNames[kind], at, {0.86f, 0.86f}, "Chips", board);
    }
  }

  // The screen: a title at the top, the start prompt at the bottom.
  auto* canvasGo = GameObject::Create("Canvas");
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->matchWidthOrHeight = 0.5f;
  auto* top = UiNode("TitlePanel", canvasGo->transform(), {0.5f, 1}, {0.5f, 1}, {0, -150}, {900, 220});
  top->gameObject()->AddComponent<Image>()->sprite = "panel";
  Text("Title", top->transform(), "<b>Morvi</b>", 110, {0, 0}, {0.36f, 0.2f, 0.09f, 1});

  auto* bottom = UiNode("StartPanel", canvasGo->transform(), {0.5f, 0}, {0.5f, 0}, {0, 190}, {900, 260});
  bottom->gameObject()->AddComponent<Image>()->sprite = "panel";
  Text("StartJa", bottom->transform(), "<b>タップしてスタート</b>", 64, {0, 38}, {0.36f, 0.2f, 0.09f, 1})
      ->gameObject()
      ->AddComponent<Breathe>();
  Text("StartKo", bottom->transform(), "탭하여 <color=#d2462d>시작</color>하세요", 46, {0, -52},
       {0.45f, 0.3f, 0.16f, 1});
}

}  // namespace

// Takes --script FILE out of the arguments.
bool TakeScript(std::vector<std::string>& args, std::string& script, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == "--script") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--script needs a file";
        return false;
      }
      script = args[i + 1];
      args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
      return true;
    }
  return true;
}

// The whole game from its start scene, driven by a script; the screenshot shows its end.
int RunScript(WindowLoop::Options options, const std::string& script) {
  ScriptRunner runner;
  std::string error;
  if (!script.empty() && !runner.Load(script, error)) {
    std::fprintf(stderr, "morvi: %s\n", error.c_str());
    return 2;
  }
  bool booted = true;
  bool started = false;
  std::string state;
  // Without a script the game runs until the window closes.
  if (!script.empty())
    options.until = [&] {
      if (!started) {  // the first scene is built at the end of the first frame
        started = true;
        return false;
      }
      if (!runner.Tick()) return false;
      if (state.empty()) state = ScriptRunner::State();
      return true;
    };
  const int code = WindowLoop::Run(options, [&] {
    booted = GameApp::Boot(error);
    if (!booted) World::Get().RequestQuit();
  });
  if (!booted) {
    std::fprintf(stderr, "morvi: the game does not start: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", state.c_str());
  if (runner.failed()) {
    std::fprintf(stderr, "morvi: %s: %s\n", script.c_str(), runner.error().c_str());
    return 1;
  }
  return code;
}

int main(int argc, char** argv) {
  WindowLoop::Options options;
  GameScreen::Options level;
  std::vector<std::string> windowRest, rest, args(argv + 1, argv + argc);
  std::string script, scriptError;
  if (!TakeScript(args, script, scriptError)) {
    std::fprintf(stderr, "morvi: %s\n", scriptError.c_str());
    return 2;
  }
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::printf(
          "usage: morvi %s %s [--script FILE]\n"
          "  the game in a window: the mouse is the touch, Escape the back key\n"
          "  --level N            open level N directly\n"
          "  --set Zumbrel|Levels the level set (default: the one the remote setting chooses)\n"
          "  --boosters A,B       queue boosters by item name before the first tap\n"
          "  --script FILE        run a morvi-sim script in the window (see morvi-sim --help)\n"
          "  --size WxH           the window's size in pixels (default 540x960)\n"
          "  --screenshot FILE    write a picture of the last frame and exit (--frames N)\n"
          "  Escape cancels a running booster, else leaves the level (booked as a quit)\n",
          WindowLoop::OptionsUsage(), GameScreen::OptionsUsage());
      return 0;
    }
  std::string error;
  if (!WindowLoop::ParseOptions(args, options, windowRest, error) ||
      !GameScreen::ParseOptions(windowRest, level, rest, error) || !rest.empty()) {
    if (error.empty()) error = "unknown option '" + rest.front() + "'";
    std::fprintf(stderr, "morvi: %s\nusage: morvi %s %s [--script FILE]\n", error.c_str(), WindowLoop::OptionsUsage(),
                 GameScreen::OptionsUsage());
    return 2;
  }
  RegisterAllTypes();
  Content::StartRuntime();
  // In the window an ad is a full-screen placeholder with a countdown and a close button.
  if (auto* ads = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get()))
    ads->SetWindowed(true);
  // A level asked for without start boosters is entered as the game enters it: through its
  // start-booster popup. With --boosters the level opens at once with them queued.
  if (level.level > 0 && level.boosters.empty()) {
    GameApp::firstLevel = level.level;
    if (!level.set.empty())
      if (auto* remote = dynamic_cast<engine::services::LocalRemoteConfig*>(&engine::services::RemoteConfig::Get())) {
        remote->SetValue("use_new_game_design", level.set == "Levels" ? "0" : "1");
        remote->FetchAndActivate();  // the value counts from the start, as a fetched one would
      }
    return RunScript(options, script);
  }
  if (!script.empty()) return RunScript(options, script);
  if (level.level == 0) return WindowLoop::Run(options, BuildDemo);
  bool built = true;
  const int code = WindowLoop::Run(options, [&] {
    built = GameScreen::Build(level);
    if (!built) World::Get().RequestQuit();
  });
  if (!built) {
    std::fprintf(stderr, "morvi: level %d cannot be opened\n", level.level);
    return 1;
  }
  return code;
}
