/*
 * Checks drawing from scene objects down to pixels, in three groups. The scene tests build cameras
 * and renderers, step the world once or more, and compare the draw calls a recording backend
 * received with positions, colours and order worked out by hand. The text tests run the layout on
 * its own with a made-up fixed-width font, so expected breaks and offsets are simple sums. The SDL
 * tests skip the world and draw straight into a software-rendered window, reading pixels back
 * before the frame ends. The screen size, sorting layers and drawer are global, so the fixture
 * sets or resets them around a test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class RenderTest : public morvi_test::WorldTest {
 protected:
  // The drawer is what makes World::Step end in draw calls on backend; without it the tests would
  // have nothing to look at. The screen size is fixed because the expected pixel positions are
  // worked out from 540 x 960.
  void SetUp() override {
    WorldTest::SetUp();
    Screen::width = 540;
    Screen::height = 960;
    World::Get().SetDrawer(&system);
  }
  // The world outlives this fixture, so it has to let go of system before that member is
  // destroyed. The layers are reset because a test may have replaced the global order.
  void TearDown() override {
    World::Get().SetDrawer(nullptr);
    SortingLayers::Reset();
    WorldTest::TearDown();
  }
  // A camera at (3, 4) showing 10 units of height: 96 pixels a unit on a 540 x 960 screen.
  Camera* MakeCamera(Vector3 at = {3, 4, -10}, float size = 5) {
    auto* go = GameObject::Create("Camera");
    go->transform()->localPosition = at;
    auto* c = go->AddComponent<Camera>();
    // This is half the height of the view: 960 / (2 * 5) = 96 pixels a unit.
    c->orthographicSize = size;
    return c;
  }
  // The order of calls matters: sprites equal in layer and order are drawn in the order they were
  // made. The object takes the sprite's name, and the position is local to a parent set later.
  SpriteRenderer* MakeSprite(const std::string& sprite, const std::string& layer = "Default", int order = 0,
                             Vector3 at = {}) {
    auto* go = GameObject::Create(sprite);
    go->transform()->localPosition = at;
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // Keeps the order of the recorded calls, so comparing the whole list checks what is drawn over
  // what as well as what is left out.
  std::vector<std::string> DrawnSprites() const {
    std::vector<std::string> out;
    for (auto* c : backend.Find(DrawKind::Sprite)) out.push_back(c->sprite);
    return out;
  }
  void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }

  // Declared before system, which is constructed from it: members are built in order of
  // declaration and destroyed in reverse.
  HeadlessBackend backend;
  RenderSystem system{backend};
};

TEST_F(RenderTest, SortsByLayerThenOrderThenCreation) {
  MakeCamera();
  MakeSprite("chipA", "Chips", 0);
  MakeSprite("tile", "Board", 5);
  MakeSprite("chipLow", "Chips", -1);
  MakeSprite("chipB", "Chips", 0);  // same layer and order as chipA, made later: drawn over it
  // The extreme orders here and on "back" show that the layer outranks the order: -100 in UI is
  // still drawn last, and 99 in Background still first.
  MakeSprite("hud", "UI", -100);
  MakeSprite("stray", "NoSuchLayer", 0);  // sorts as Default
  MakeSprite("back", "Background", 99);
  World::Get().Step(1 / 60.f);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"back", "stray", "tile", "chipLow", "chipA", "chipB", "hud"}));

  // Listed from back to front. The chips now come first but keep their order among themselves: -1,
  // then the two at 0 by creation.
  SortingLayers::Set({"Chips", "Board", "Default", "Background", "UI"});
  World::Get().Step(1 / 60.f);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"chipLow", "chipA", "chipB", "tile", "stray", "back", "hud"}));
}

TEST_F(RenderTest, DrawsOnlyLiveRenderers) {
  MakeCamera();
  MakeSprite("shown");
  MakeSprite("inactive")->gameObject()->SetActive(false);
  MakeSprite("disabled")->SetEnabled(false);
  auto* parent = GameObject::Create("parent");
  // The child stays active itself; it is hidden by the parent being switched off on the next line.
  MakeSprite("underInactive")->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // Fully transparent sprites are left out of the calls, not handed on with zero alpha.
  MakeSprite("clear")->color.a = 0;
  auto* doomed = MakeSprite("doomed");
  // Loaded but not instantiated: a template's own renderer must not show up in the scene.
  TemplateLibrary::LoadText(R"({"name":"Parked","components":[{"type":"SpriteRenderer","sprite":"parked"}]})",
                            "Parked.json");

  World::Get().Step(1 / 60.f);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"shown", "doomed"}));
  GameObject::Destroy(doomed->gameObject());
  World::Get().Step(1 / 60.f);  // still readable and drawn in the frame it is destroyed
  World::Get().Step(1 / 60.f);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderTest, WithoutCameraOnlyClears) {
  MakeSprite("chip");
  World::Get().Step(1 / 60.f);
  // The frame still reaches the backend, so the screen is cleared to black even with nothing to
  // look through.
  EXPECT_EQ(backend.framesDrawn(), 1);
  EXPECT_TRUE(backend.calls().empty());
  EXPECT_EQ(backend.clearColor(), Color::black());
}

TEST_F(RenderTest, CameraConvertsBetweenWorldAndScreen) {
  auto* cam = MakeCamera();
  cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 96);
  // The screen's z is the distance from the camera at z = -10, so a point at z = 2 gives 12.
  // Points off the screen are converted without clamping: x = -1 gives 270 + (-1 - 3) * 96 = -114.
  struct Case {
    Vector3 world, screen;
  } cases[] = {
      {{3, 4, 0}, {270, 480, 10}},  // the centre of the view
      {{4, 4, 0}, {366, 480, 10}},
      {{3 - 2.8125f, -1, 0}, {0, 0, 10}},  // the bottom-left corner of the screen
      {{3 + 2.8125f, 9, 0}, {540, 960, 10}},
      {{-1, 6.5f, 2}, {-114, 720, 12}},
  };
  for (auto& c : cases) {
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
  // Shake moves the view, and the conversions with it.
  cam->shakeOffset = {0.5f, -0.25f};
  // With the shake the view is centred on (3 + 0.5, 4 - 0.25), so that point now lands in the
  // middle of the screen.
  ExpectNear(cam->WorldToScreenPoint({3.5f, 3.75f, 0}), {270, 480, 10});
  ExpectNear(cam->ScreenToWorldPoint({270, 480, 10}), {3.5f, 3.75f, 0});

  MakeSprite("chip", "Default", 0, {3.5f, 3.75f, 0});
  World::Get().Step(1 / 60.f);
  EXPECT_EQ(backend.clearColor(), (Color{0.2f, 0.3f, 0.4f, 1}));
  ASSERT_NE(backend.FindSprite("chip"), nullptr);
  // The sprite is one unit, 96 pixels, across and sits at the centre of the view, so its corner is
  // at 270 - 48 = 222 and 480 - 48 = 432.
  EXPECT_EQ(backend.FindSprite("chip")->screen, (Rect{222, 432, 96, 96}));
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = MakeCamera();
  auto* tagged = MakeCamera();
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  // A disabled camera loses its claim even when tagged, and the untagged one takes over.
  EXPECT_EQ(Camera::main(), first);
  GameObject::Destroy(first->gameObject());
  // No step lies between: a destroyed object's camera stops counting at once, though its sprites
  // would still be drawn that frame.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, SpriteFollowsItsTransform) {
  MakeCamera({0, 0, -10});
  auto* parent = GameObject::Create("parent");
  parent->transform()->localScale = {2, 2, 1};
  parent->transform()->localRotation = 30;
  auto* s = MakeSprite("chip", "Default", 0);
  // Parented first, so that the local values set below are read in the parent's space, turned by
  // 30 degrees and doubled.
  s->transform()->SetParent(parent->transform(), false);
  s->transform()->localPosition = {1, 0, 0};
  // A negative scale must come out as a flip with a positive width, not as a rectangle of negative
  // width.
  s->transform()->localScale = {-1, 1, 1};
  s->size = {0.5f, 1};
  s->flipY = true;
  s->color = {1, 0, 0, 0.5f};
  World::Get().Step(1 / 60.f);
  const DrawCall* c = backend.FindSprite("chip");
  ASSERT_NE(c, nullptr);
  // One local unit becomes 2 after the parent's scale, turned by 30 degrees about the origin:
  // about (436.3, 576) on the screen.
  float cx = 270 + 2 * std::cos(30 * Mathf::Deg2Rad) * 96, cy = 480 + 2 * std::sin(30 * Mathf::Deg2Rad) * 96;
  EXPECT_NEAR(c->screen.x + c->screen.width / 2, cx, 1e-2f);
  EXPECT_NEAR(c->screen.y + c->screen.height / 2, cy, 1e-2f);
  EXPECT_FLOAT_EQ(c->screen.width, 96);  // 0.5 units at scale 2
  EXPECT_FLOAT_EQ(c->screen.height, 192);
  EXPECT_FLOAT_EQ(c->rotation, 30);
  EXPECT_TRUE(c->flipX);  // from the negative scale
  EXPECT_TRUE(c->flipY);
  EXPECT_EQ(c->color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(RenderTest, TextRendererSizeIsInWorldUnits) {
  MakeCamera({0, 0, -10});
  auto* go = GameObject::Create("score");
  go->transform()->localPosition = {1, 1, 0};
  go->transform()->localScale = {1.5f, 1.5f, 1};
  auto* t = go->AddComponent<TextRenderer>();
  t->text = "+60";
  t->size = 0.5f;
  t->alignment = TextAlignment::LowerLeft;
  World::Get().Step(1 / 60.f);
  const DrawCall* c = backend.FindText("+60");
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->textDraw.runs.at(0).size, 72);  // 0.5 units x 1.5 x 96 pixels
  // One unit right and up of the centre: 270 + 96 and 480 + 96. The rectangle has no size, which
  // the layout takes as a point to place the text around.
  EXPECT_EQ(c->screen, (Rect{366, 576, 0, 0}));
  EXPECT_EQ(c->textDraw.alignment, TextAlignment::LowerLeft);
}

TEST_F(RenderTest, MeshGoesToScreenWithTintedColors) {
  MakeCamera({0, 0, -10});
  auto* go = GameObject::Create("outline");
  go->transform()->localPosition = {1, 0, 0};
  auto* m = go->AddComponent<MeshRenderer>();
  m->sprite = "board_atlas";
  m->color = {0.5f, 1, 1, 1};
  m->mesh = std::make_shared<Mesh>();
  m->mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  m->mesh->colors = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 0.5f}};
  m->mesh->uv = {{0, 0}, {1, 0}, {1, 1}};
  m->mesh->triangles = {0, 1, 2};
  World::Get().Step(1 / 60.f);
  auto geo = backend.Find(DrawKind::Geometry);
  ASSERT_EQ(geo.size(), 1u);
  const GeometryDraw& g = geo[0]->geometry;
  EXPECT_EQ(g.texture, "board_atlas");
  ASSERT_EQ(g.vertices.size(), 3u);
  EXPECT_EQ(g.vertices[0].position, (Vector2{366, 480}));
  // The vertex (1, 1) moved by the object's (1, 0) is (2, 1) in the world: 270 + 192 and 480 + 96.
  EXPECT_EQ(g.vertices[2].position, (Vector2{462, 576}));
  // Vertex colour times renderer colour, channel by channel: red 1 * 0.5.
  EXPECT_EQ(g.vertices[1].color, (Color{0.5f, 0, 0, 1}));
  EXPECT_EQ(g.vertices[2].color, (Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(g.vertices[2].uv, (Vector2{1, 1}));
  EXPECT_EQ(g.indices, (std::vector<int>{0, 1, 2}));

  // A triangle pointing past the vertices is refused rather than read out of bounds.
  m->mesh->triangles = {0, 1, 3};
  World::Get().Step(1 / 60.f);
  EXPECT_TRUE(backend.Find(DrawKind::Geometry).empty());
}

TEST_F(RenderTest, RenderersReadTheirTemplateSettings) {
  auto* tpl = TemplateLibrary::LoadText(R"({"name":"Chip","components":[
      {"type":"SpriteRenderer","sprite":"chip_red","color":"#ff000080","size":[0.9,0.8],"flipX":true,
       "sortingLayerName":"Chips","sortingOrder":3}],
    "children":[{"name":"Label","components":[{"type":"TextRenderer","text":"7","size":0.3,"alignment":"UpperRight"}]},
                {"name":"Cam","components":[{"type":"Camera","orthographicSize":6.5,"backgroundColor":[0,0,0,1]}]}]})",
                                        "Chip.json");
  auto* go = TemplateLibrary::Instantiate(tpl);
  auto* s = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->sprite, "chip_red");
  // The last two hex digits, 80, are the alpha: 128 of 255.
  EXPECT_NEAR(s->color.a, 128 / 255.f, 1e-6f);
  EXPECT_EQ(s->size, (Vector2{0.9f, 0.8f}));
  EXPECT_TRUE(s->flipX);
  EXPECT_EQ(s->sortingLayerName, "Chips");
  EXPECT_EQ(s->sortingOrder, 3);
  auto* t = go->GetComponentInChildren<TextRenderer>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->alignment, TextAlignment::UpperRight);
  EXPECT_FLOAT_EQ(t->size, 0.3f);
  auto* cam = go->GetComponentInChildren<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 6.5f);
  // Neither camera is tagged, and the template has one of its own; the instance's must be the one
  // found.
  EXPECT_EQ(Camera::main(), cam);
}

// ---- text layout, with a stand-in font: every character 10 pixels wide, lines 20 apart ----

TextLayout::Result LayOut(const std::string& text, Rect box, TextAlignment a, bool wrap = true) {
  TextDraw d;
  d.runs.push_back({text, Color::white(), 16, false});
  d.screen = box;
  d.alignment = a;
  d.wrap = wrap;
  auto width = [](const std::string& s, float, bool) {
    float n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of one
    // Japanese character count as 10 pixels, not 30.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 10.f : 0.f;  // count code points
    return n;
  };
  auto metrics = [](float, bool) { return FontMetrics{15, 20}; };
  return TextLayout::Layout(d, width, metrics);
}

// Joins the pieces back into lines by their top edge, relying on the pieces of one line following
// one another. The starting value matches no real top, so the first piece opens a line.
std::vector<std::string> Lines(const TextLayout::Result& r) {
  std::vector<std::string> out;
  float top = 1e9f;
  for (auto& p : r.pieces) {
    if (p.top != top) out.emplace_back();
    top = p.top;
    out.back() += p.text;
  }
  return out;
}

// A space at the end of a line stays with it but does not count towards the width: "tap to " is 70
// wide and still fits 65. Korean must keep words whole: at 60 pixels two more characters would fit
// after "탭하여 ", yet the word moves down entire.
TEST(TextLayoutTest, WrapsAtWordsAndBetweenJapaneseCharacters) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"tap to start", 200, {"tap to start"}},
      {"tap to start", 65, {"tap to ", "start"}},
      {"tap to start", 30, {"tap ", "to ", "start"}},  // a word longer than the box still gets a line
      {"one\ntwo three", 200, {"one", "two three"}},
      {"タップしてスタート", 50, {"タップして", "スタート"}},
      {"탭하여 시작하세요", 60, {"탭하여 ", "시작하세요"}},  // Korean breaks at spaces
  };
  for (auto& c : cases) {
    auto r = LayOut(c.text, {0, 0, c.width, 100}, TextAlignment::UpperLeft);
    EXPECT_EQ(Lines(r), c.lines) << c.text << " in " << c.width;
  }
  // Without wrapping the text stays on one line, 120 pixels wide in a box of 30.
  EXPECT_EQ(Lines(LayOut("tap to start", {0, 0, 30, 100}, TextAlignment::UpperLeft, false)).size(), 1u);
}

TEST(TextLayoutTest, PlacesLinesByAlignment) {
  // Two lines 20 pixels apart; the first, "tap to " is 60 wide without its space.
  struct Case {
    TextAlignment a;
    float firstX, firstTop;
  } cases[] = {
      {TextAlignment::UpperLeft, 100, 300},
      {TextAlignment::UpperRight, 105, 300},
      {TextAlignment::MiddleCenter, 102.5f, 170},
      {TextAlignment::LowerCenter, 102.5f, 40},
  };
  // y points up, so the top of the box is 300. Right: 165 - 60 = 105. Centre: 100 + (65 - 60) / 2
  // = 102.5, and the 40 pixels of text around 150 start at 170. Lower: the text stands on 0, so
  // its top is 40.
  for (auto& c : cases) {
    auto r = LayOut("tap to start", {100, 0, 65, 300}, c.a);
    ASSERT_FALSE(r.pieces.empty());
    EXPECT_EQ(r.lines, 2);
    EXPECT_FLOAT_EQ(r.height, 40);
    EXPECT_FLOAT_EQ(r.pieces[0].x, c.firstX) << int(c.a);
    EXPECT_FLOAT_EQ(r.pieces[0].top, c.firstTop) << int(c.a);
  }
  // A box of no size is a point the text is placed around.
  auto r = LayOut("+60", {50, 50, 0, 0}, TextAlignment::MiddleCenter);
  // The text is 30 wide and 20 high, so it starts 15 left of the point and 10 above it.
  EXPECT_FLOAT_EQ(r.pieces[0].x, 35);
  EXPECT_FLOAT_EQ(r.pieces[0].top, 60);
}

// ---- the SDL backend, drawn off screen ----

class SdlBackendTest : public RenderTest {
 protected:
  // The variables must be set before the window opens, as SDL picks its drivers from them then.
  // Where no window can be had the test is skipped, and TearDown runs with sdl still null.
  void SetUp() override {
    RenderTest::SetUp();
    env.Set("SDL_VIDEODRIVER", "dummy");
    env.Set("SDL_RENDER_DRIVER", "software");
    std::string error;
    sdl = SdlBackend::Open("test", 200, 100, error);
    if (!sdl) GTEST_SKIP() << "no off-screen SDL video: " << error;
  }
  void TearDown() override {
    sdl.reset();
    RenderTest::TearDown();
  }
  // The colour of one pixel of what has been drawn (y up).
  SDL_Color Pixel(int x, int y) {
    Uint32 p = 0;
    // SDL counts rows from the top, so y = 0 is row 99 of the 100.
    SDL_Rect r{x, 100 - 1 - y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(sdl->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0);
    // ARGB8888 packs red, green and blue from bit 16 downwards. The alpha read is dropped and 255
    // reported.
    return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
  }

  ScopedEnv env;
  std::unique_ptr<SdlBackend> sdl;
};

TEST_F(SdlBackendTest, DrawsSpritesTextMeshesAndClips) {
  sdl->BeginFrame({0, 0, 0, 1}, 200, 100);
  SpriteDraw chip;
  chip.sprite = "chip_red";
  chip.screen = {0, 0, 100, 100};
  sdl->DrawSprite(chip);
  SDL_Color centre = Pixel(50, 50);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 120);
  EXPECT_EQ(Pixel(1, 98).r, 0);  // outside the circle

  // The right half: a clipped green quad, drawn only inside the clip.
  sdl->PushClip({150, 0, 50, 100});
  GeometryDraw quad;
  Color g{0, 1, 0, 1};
  quad.vertices = {{{100, 0}, g, {}}, {{100, 100}, g, {}}, {{200, 100}, g, {}}, {{200, 0}, g, {}}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  sdl->DrawGeometry(quad);
  sdl->PopClip();
  EXPECT_EQ(Pixel(120, 50).g, 0);
  EXPECT_GT(Pixel(180, 50).g, 200);

  // Text lights some pixels of its box.
  TextDraw text;
  text.runs.push_back({"タップ 탭 Tap", {1, 1, 1, 1}, 14, false});
  text.screen = {100, 0, 50, 100};
  text.alignment = TextAlignment::MiddleCenter;
  sdl->DrawText(text);
  // The red channel tells the text apart, as the quad has no red and the chip ends at x = 100. The
  // count is a low bar, so it does not depend on the exact shapes of the font.
  int lit = 0;
  for (int y = 30; y < 70; ++y)
    for (int x = 100; x < 150; ++x) lit += Pixel(x, y).r > 128;
  EXPECT_GT(lit, 20);

  std::string png = morvi_test::TempDir("sdl") + "/shot.png";
  EXPECT_TRUE(sdl->SaveScreenshot(png));
  sdl->EndFrame();
  FILE* f = std::fopen(png.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[4] = {};
  EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
  std::fclose(f);
  // A PNG file starts with the byte 0x89, followed by the letters PNG, so the letters begin at
  // index 1.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
}

TEST_F(SdlBackendTest, UnknownSpriteDrawsNothing) {
  sdl->BeginFrame({0, 0, 0, 1}, 200, 100);
  SpriteDraw d;
  d.sprite = "no_such_sprite";
  // Fills the window, so that anything red drawn in its place would show at the centre.
  d.screen = {0, 0, 200, 100};
  sdl->DrawSprite(d);
  EXPECT_EQ(Pixel(100, 50).r, 0);
  sdl->EndFrame();
}

}  // namespace
