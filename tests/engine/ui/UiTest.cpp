/*
 * Runs the canvas UI without a window: tests inject touches, step the world and then read the draw
 * calls a headless backend recorded, or the state of the components. The world draws through the
 * render system that UiTest registers, so a change to an element shows in the backend after the
 * next step, while rectangles can be asked for directly. SliderTest adds a ready-made slider to
 * that fixture and collects the values it reports. The rich text tests need neither world nor
 * canvas and call the parser alone. Expected rectangles are in screen pixels with y upwards,
 * mostly half the canvas units used to place things.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A 540 x 960 screen under a 1080 x 1920 canvas: one reference unit is half a pixel.
class UiTest : public morvi_test::WorldTest {
 protected:
  // The screen size is set afresh for each test, since some of them change it halfway. The drawer
  // is registered here so that each step also records a frame.
  void SetUp() override {
    WorldTest::SetUp();
    Screen::width = 540;
    Screen::height = 960;
    World::Get().SetDrawer(&system);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    // The render system is a member of this fixture, so the world has to let go of it before the
    // fixture is destroyed.
    World::Get().SetDrawer(nullptr);
    WorldTest::TearDown();
  }

  // With the default anchors the position is an offset from the parent's centre. With anchors that
  // are apart, the size is added to the stretch between them.
  UIRect* Node(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
               Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
    auto* r = GameObject::Create(name, parent ? parent : canvas->transform())->AddComponent<UIRect>();
    r->anchoredPosition = position;
    r->sizeDelta = size;
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    return r;
  }
  Image* MakeImage(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
    auto* img = Node(name, parent, position, size)->gameObject()->AddComponent<Image>();
    // The sprite takes the object's name, so a test can find its draw call by the name it gave the
    // node.
    img->sprite = name;
    return img;
  }
  // A button with its image; counts its clicks.
  Button* MakeButton(const std::string& name, Vector2 position, int& clicks, Transform* parent = nullptr) {
    auto* img = MakeImage(name, position, {200, 100}, parent);
    auto* b = img->gameObject()->AddComponent<Button>();
    // The counter is held by reference and must outlive the button's last click; the tests declare
    // it before they make the button.
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // Reference units from the canvas centre to screen pixels.
  static Vector2 At(Vector2 ref) { return {270 + ref.x / 2, 480 + ref.y / 2}; }
  // Several frames are run so that both the press and the release have been handled, and the click
  // delivered, when this returns.
  void Tap(Vector2 screen) {
    Input::InjectTap(screen);
    World::Get().Run(3);
  }

  // Declared before the render system, which takes a reference to it: members are built in this
  // order and destroyed in the reverse one.
  HeadlessBackend backend;
  RenderSystem system{backend};
  Canvas* canvas = nullptr;
};

TEST_F(UiTest, CanvasScalesFromItsReferenceResolution) {
  // In turn on one canvas: each change of the screen or of a setting shows at once.
  struct Case {
    int w, h;
    // Match 0 scales by width and 1 by height. For a 1080 x 1080 screen the ratios are 1 and 1080
    // / 1920 = 0.5625; halfway between their logarithms is the square root of their product, 0.75,
    // and not the plain average.
    float match, scale;
    Vector2 reference{1080, 1920};
  } cases[] = {
      {540, 960, 0, 0.5f},       {540, 960, 1, 0.5f},
      {1080, 1080, 0, 1},        {1080, 1080, 1, 0.5625f},
      {1080, 1080, 0.5f, 0.75f},  // halfway on a log scale
      {2160, 1920, 1, 1},        {2160, 1920, 1, 2, {1080, 960}},
  };
  for (auto& c : cases) {
    Screen::width = c.w;
    Screen::height = c.h;
    canvas->matchWidthOrHeight = c.match;
    canvas->referenceResolution = c.reference;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    // The canvas measures the screen in its own units: 1080 pixels at a scale of 0.5625 are 1920
    // units across.
    EXPECT_NEAR(canvas->size().x, float(c.w) / c.scale, 1e-2f);
  }
}

TEST_F(UiTest, RectanglesLayOutFromAnchorsPivotAndSize) {
  // Sizes and positions are in canvas units, the expected rectangle in pixels. For "moved" the
  // centre is (270 + 50, 480 - 100) = (320, 380); less half of 100 x 50, that gives (270, 355).
  // For "stretched, inset" the width is 1080 - 40 = 1040 units, or 520 pixels, which leaves 10 at
  // either side.
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect screen;
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
      {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {200, 100}, {270, 355, 100, 50}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {10, 20, 520, 920}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100}, {480, 900, 50, 50}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 200}, {0, 5, 540, 100}},
  };
  for (auto& c : cases) {
    auto* r = Node(c.what, nullptr, c.position, c.size, c.anchorMin, c.anchorMax);
    // The pivot is the point that the position places. In "top right corner" it is the element's
    // own top right, 20 units or 10 pixels in from the screen's corner at (540, 960), so the left
    // edge is at 530 - 50 = 480.
    r->pivot = c.pivot;
    Rect s = r->GetScreenRect();
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.what;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.what;
    EXPECT_NEAR(s.width, c.screen.width, 1e-3f) << c.what;
    EXPECT_NEAR(s.height, c.screen.height, 1e-3f) << c.what;
  }
}

TEST_F(UiTest, ChildrenLayOutInTheirParentAndScaleWithIt) {
  auto* panel = Node("panel", nullptr, {0, 0}, {400, 400});
  // The two scales multiply: 400 units * 0.5 here * 0.5 for the canvas = 100 pixels. One unit
  // inside the panel is thus a quarter of a pixel, and the child's 100 units are 25 pixels.
  panel->transform()->localScale = {0.5f, 0.5f, 1};
  auto* corner = Node("corner", panel->transform(), {0, 0}, {100, 100}, {0, 0}, {0, 0});
  corner->pivot = {0, 0};
  // The panel covers 100 x 100 pixels around the centre; the child sits in its bottom-left corner.
  Rect s = corner->GetScreenRect();
  EXPECT_NEAR(s.x, 220, 1e-3f);
  EXPECT_NEAR(s.y, 430, 1e-3f);
  EXPECT_NEAR(s.width, 25, 1e-3f);

  // Moving the transform by hand moves the anchored position along.
  corner->transform()->SetPosition({250, 450, 0});
  // Called for its effect: laying out is what takes the moved transform back into
  // anchoredPosition. The new place is 30 and 20 pixels from the panel's corner at (220, 430), and
  // at four units to the pixel that is 120 and 80.
  corner->GetScreenRect();
  EXPECT_NEAR(corner->anchoredPosition.x, 120, 1e-3f);
  EXPECT_NEAR(corner->anchoredPosition.y, 80, 1e-3f);
  EXPECT_NEAR(corner->GetScreenRect().x, 250, 1e-3f);

  // A change of parent that keeps the world placement keeps the element where it was.
  corner->transform()->SetParent(canvas->transform(), true);
  // Units are now half a pixel instead of a quarter, so the anchored position has to be worked out
  // anew for the pixels to stay the same.
  EXPECT_NEAR(corner->GetScreenRect().x, 250, 1e-3f);
  EXPECT_NEAR(corner->GetScreenRect().y, 450, 1e-3f);

  // Placed by hand before it was ever laid out (it was made inactive): it stays there.
  auto* go = GameObject::Create("bubble", canvas->transform());
  // Made inactive before the rectangle is added, so that the position is written before a first
  // layout could run.
  go->SetActive(false);
  auto* bubble = go->AddComponent<UIRect>();
  go->transform()->SetPosition({100, 200, 0});
  go->SetActive(true);
  EXPECT_EQ(bubble->GetScreenRect().center(), (Vector2{100, 200}));

  // The layout follows the screen when it changes size.
  Screen::width = 1080;
  Screen::height = 1920;
  // At 1080 x 1920 the canvas scale is 1, so the panel is 400 * 0.5 = 200 pixels wide around x 540
  // and starts at 440.
  EXPECT_NEAR(panel->GetScreenRect().x, 440, 1e-3f);
}

TEST_F(UiTest, FilledImageDrawsAPartialSourceRectangle) {
  struct Case {
    FillMethod method;
    int origin;
    // The whole image covers {220, 455, 100, 50}. Origin 0 fills from the left or the bottom, 1
    // from the right or the top: a quarter from the right starts at 220 + 75 = 295. The source is
    // cut by the same share, so the picture is uncovered and not squeezed.
    Rect screen, source;
  } cases[] = {
      {FillMethod::Horizontal, 0, {220, 455, 25, 50}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 1, {295, 455, 25, 50}, {0.75f, 0, 0.25f, 1}},
      {FillMethod::Vertical, 0, {220, 455, 100, 12.5f}, {0, 0, 1, 0.25f}},
      {FillMethod::Vertical, 1, {220, 492.5f, 100, 12.5f}, {0, 0.75f, 1, 0.25f}},
  };
  auto* img = MakeImage("bar", {0, 0}, {200, 100});
  img->imageType = ImageType::Filled;
  img->fillAmount = 0.25f;
  for (auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    World::Get().Step(1 / 60.f);
    const DrawCall* d = backend.FindSprite("bar");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->screen, c.screen) << int(c.method) << " from " << c.origin;
    EXPECT_EQ(d->source, c.source) << int(c.method) << " from " << c.origin;
  }
  // Empty draws nothing, full draws the whole picture; a simple image ignores the fill.
  img->fillAmount = 0;
  World::Get().Step(1 / 60.f);
  EXPECT_EQ(backend.FindSprite("bar"), nullptr);
  // The fill amount is still 0 here, which would hide a filled image.
  img->imageType = ImageType::Simple;
  World::Get().Step(1 / 60.f);
  ASSERT_NE(backend.FindSprite("bar"), nullptr);
  EXPECT_EQ(backend.FindSprite("bar")->source, (Rect{0, 0, 1, 1}));
}

TEST_F(UiTest, RadialFillSweepsFromItsOrigin) {
  auto* img = MakeImage("timer", {0, 0}, {200, 200});  // 100 x 100 pixels, centre (270, 480)
  img->imageType = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  // The bounds are those of the visible sector. Origins go round from 0 at the bottom to 2 at the
  // top and 3 at the left, and the direction decides on which side of that line the sweep opens.
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    Rect bounds;
  } cases[] = {
      {0.25f, 0, true, {220, 430, 50, 50}},   // bottom, clockwise: the lower-left quarter
      {0.25f, 0, false, {270, 430, 50, 50}},  // bottom, counter-clockwise: the lower-right quarter
      {0.25f, 2, true, {270, 480, 50, 50}},   // top, clockwise: the upper-right quarter
      {0.5f, 3, true, {220, 480, 100, 50}},   // left, clockwise: the upper half
  };
  for (auto& c : cases) {
    img->fillAmount = c.amount;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    World::Get().Step(1 / 60.f);
    // A sector is no rectangle, so it is drawn as geometry and looked up by kind, though it still
    // carries the sprite's name.
    auto geo = backend.Find(DrawKind::Geometry);
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_EQ(geo[0]->sprite, "timer");
    Rect b = geo[0]->screen;
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f) << c.amount << " from " << c.origin;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f) << c.amount << " from " << c.origin;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3f) << c.amount << " from " << c.origin;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3f) << c.amount << " from " << c.origin;
    // Three indices make a triangle, so a remainder would mean a broken one.
    EXPECT_EQ(geo[0]->geometry.indices.size() % 3, 0u);
  }
}

TEST_F(UiTest, DrawsAfterTheWorldInHierarchyOrder) {
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  // Set back from the chip at z 0, so that the chip is in front of the camera and gets drawn.
  cam->transform()->localPosition = {0, 0, -10};
  GameObject::Create("chip")->AddComponent<SpriteRenderer>()->sprite = "chip";
  auto* back = MakeImage("back", {0, 0}, {100, 100});
  MakeImage("front", {0, 0}, {100, 100});
  // Made last, yet drawn before "front": a node's children come directly after it, ahead of its
  // next sibling.
  MakeImage("child", {0, 0}, {50, 50}, back->transform());
  auto* popups = GameObject::Create("Popups")->AddComponent<Canvas>();
  popups->sortingOrder = 10;
  auto* popup = GameObject::Create("popup", popups->transform())->AddComponent<UIRect>();
  popup->gameObject()->AddComponent<Image>()->sprite = "popup";
  canvas->sortingOrder = 5;  // made first, but under the popup canvas by its order
  World::Get().Step(1 / 60.f);
  std::vector<std::string> order;
  for (auto& c : backend.calls()) order.push_back(c.sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"chip", "back", "child", "front", "popup"}));

  // The last sibling is drawn on top, and "child" moves along with its parent. The popup stays
  // above both, since the canvas order counts before the order inside a canvas.
  back->transform()->SetAsLastSibling();
  World::Get().Step(1 / 60.f);
  order.clear();
  for (auto& c : backend.calls()) order.push_back(c.sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"chip", "front", "back", "child", "popup"}));
}

TEST_F(UiTest, ClickGoesToTheTopMostTarget) {
  int covered = 0, open = 0;
  MakeButton("covered", {0, 0}, covered);
  MakeButton("open", {0, 400}, open);
  // A transparent blocking panel over the first button: it catches the pointer though nothing shows.
  auto* blocker = MakeImage("blocker", {0, 0}, {300, 300});
  blocker->sprite.clear();
  blocker->color = Color::clear();

  Tap(At({0, 0}));
  EXPECT_EQ(covered, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(At({0, 0})));
  Tap(At({0, 400}));
  EXPECT_EQ(open, 1);

  // Without the panel (or with its raycasting off) the first button is clicked.
  blocker->raycastTarget = false;
  Tap(At({0, 0}));
  EXPECT_EQ(covered, 1);
  blocker->raycastTarget = true;
  blocker->gameObject()->SetActive(false);
  Tap(At({0, 0}));
  EXPECT_EQ(covered, 2);
  // Nothing happens off every button, and the pointer is not over UI there.
  Tap(At({0, -600}));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(At({0, -600})));
  EXPECT_EQ(covered + open, 3);
}

TEST_F(UiTest, ClickNeedsAnInteractableButtonUnderPressAndRelease) {
  int a = 0, b = 0, under = 0;
  auto* first = MakeButton("first", {0, 0}, a);
  MakeButton("second", {0, 300}, b);
  // A label on the button passes the click up to it.
  auto* caption = Node("caption", first->transform(), {0, 0}, {100, 50})->gameObject()->AddComponent<Label>();
  caption->text = "Play";
  // The point lies within the caption's 100 x 50, so the label is hit first and the button gets
  // the click as its parent.
  Tap(At({20, 10}));
  EXPECT_EQ(a, 1);

  // Pressed on one button, released on another: no click.
  Input::InjectTouch(TouchPhase::Began, At({0, 0}));
  Input::InjectTouch(TouchPhase::Ended, At({0, 300}));
  World::Get().Run(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // A button that is not interactable takes the click and does nothing with it.
  MakeButton("under", {0, 0}, under)->transform()->SetSiblingIndex(0);
  first->interactable = false;
  Tap(At({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(under, 0);
  first->interactable = true;
  // Its image is still enabled and goes on catching the pointer, which is why the button beneath
  // gets nothing either.
  first->SetEnabled(false);  // a disabled button is no button: the click goes through to none
  Tap(At({0, 0}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(under, 0);
}

TEST_F(UiTest, ButtonTintsItsGraphicByState) {
  int clicks = 0;
  auto* button = MakeButton("play", {0, 0}, clicks);
  auto* img = button->GetComponent<Image>();
  img->color = {1, 0.5f, 1, 1};
  // Only the press is sent, so the frames that follow show the button held down.
  Input::InjectTouch(TouchPhase::Began, At({0, 0}));
  World::Get().Run(2);
  EXPECT_EQ(EventSystem::pressed(), button);
  ASSERT_NE(backend.FindSprite("play"), nullptr);
  // The tint is multiplied into the image's own colour: green is 0.5 * 0.78 = 0.39. The image
  // keeps its colour, and so the release brings back 0.5 exactly.
  EXPECT_EQ(backend.FindSprite("play")->color, (Color{0.78f, 0.39f, 0.78f, 1}));
  Input::InjectTouch(TouchPhase::Ended, At({0, 0}));
  World::Get().Run(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backend.FindSprite("play")->color, (Color{1, 0.5f, 1, 1}));
  button->interactable = false;
  World::Get().Step(1 / 60.f);
  // The disabled tint also halves the alpha, unlike the pressed one.
  EXPECT_EQ(backend.FindSprite("play")->color, (Color{0.78f, 0.39f, 0.78f, 0.5f}));
}

TEST_F(UiTest, MaskClipsDrawingAndThePointer) {
  auto* view = Node("view", nullptr, {0, 0}, {400, 200});
  view->gameObject()->AddComponent<RectMask2D>();
  int inside = 0, outside = 0;
  MakeButton("inside", {0, 0}, inside, view->transform());
  MakeButton("outside", {0, 400}, outside, view->transform());  // scrolled out of the view
  World::Get().Step(1 / 60.f);
  // An element outside the mask is still submitted, and the clip rectangle it carries cuts it
  // away. The mask's 400 x 200 units are {170, 430, 200, 100} in pixels.
  const DrawCall* d = backend.FindSprite("outside");
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->clip.has_value());
  EXPECT_EQ(*d->clip, (Rect{170, 430, 200, 100}));
  // Back at zero after the frame, so each clip that was pushed has been popped and none reaches
  // later drawing.
  EXPECT_EQ(backend.clipDepth(), 0);
  // Right on the outer button's own place, so it is the mask that keeps the click from it.
  Tap(At({0, 400}));
  Tap(At({0, 0}));
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(inside, 1);
}

TEST_F(UiTest, LabelDrawsItsRichTextAtCanvasScale) {
  auto* l = Node("title", nullptr, {0, 0}, {600, 100})->gameObject()->AddComponent<Label>();
  l->text = "Level <size=80><color=yellow>12</color></size>";
  l->fontSize = 40;
  l->alignment = TextAlignment::UpperLeft;
  World::Get().Step(1 / 60.f);
  // The draw call is found by the text without its tags. The tags split it into two runs, "Level "
  // and "12".
  const DrawCall* d = backend.FindText("Level 12");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->screen, (Rect{120, 455, 300, 50}));
  ASSERT_EQ(d->textDraw.runs.size(), 2u);
  // Font sizes are scaled like rectangles, also those from a tag: 40 becomes 20 and 80 becomes 40.
  EXPECT_FLOAT_EQ(d->textDraw.runs[0].size, 20);
  EXPECT_FLOAT_EQ(d->textDraw.runs[1].size, 40);
  EXPECT_EQ(d->textDraw.runs[1].color, (Color{1, 1, 0, 1}));
  // With rich text off the tags are ordinary characters and reach the backend as part of the text.
  l->richText = false;
  World::Get().Step(1 / 60.f);
  EXPECT_NE(backend.FindText("<size=80>"), nullptr);
}

TEST_F(UiTest, ComponentsReadTheirTemplateSettings) {
  // Vectors are written as arrays and enum values by name. The button's target graphic is given as
  // the name of a child, so it has to be looked up again in each clone.
  auto* tpl = TemplateLibrary::LoadText(R"({"name":"Bar","components":[
      {"type":"UIRect","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,120]},
      {"type":"Image","sprite":"bar","imageType":"Filled","fillMethod":"Horizontal","fillAmount":0.5,"raycastTarget":false},
      {"type":"Button","interactable":false,"targetGraphic":"Text"}],
    "children":[{"name":"Text","components":[{"type":"UIRect"},
      {"type":"Label","text":"<b>Go</b>","fontSize":52,"alignment":"MiddleLeft","color":"#102030"}]}]})",
                                        "Bar.json");
  auto* go = TemplateLibrary::Instantiate(tpl, canvas->transform());
  auto* r = go->GetComponent<UIRect>();
  EXPECT_EQ(r->anchorMin, (Vector2{0, 1}));
  EXPECT_EQ(r->sizeDelta, (Vector2{0, 120}));
  auto* img = go->GetComponent<Image>();
  EXPECT_EQ(img->imageType, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
  EXPECT_FALSE(img->raycastTarget);
  auto* label = go->GetComponentInChildren<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment, TextAlignment::MiddleLeft);
  auto* button = go->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->graphic(), label);  // the clone's own label, not the template's
}

// A 600 x 40 slider at the canvas centre: on screen it runs from x 120 to 420, y 470 to 490.
class SliderTest : public UiTest {
 protected:
  // The two areas stretch over the whole back image, and the slider places fill and handle inside
  // them. The handle area is made after the fill area, so the handle is drawn over the fill. The
  // handle's 40 units are 20 pixels.
  void SetUp() override {
    UiTest::SetUp();
    auto* root = MakeImage("slider_back", {0, 0}, {600, 40});
    auto* fillArea = Node("fillArea", root->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* fill = MakeImage("slider_fill", {0, 0}, {0, 0}, fillArea->transform());
    auto* handleArea = Node("handleArea", root->transform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* handle = MakeImage("slider_handle", {0, 0}, {40, 0}, handleArea->transform());
    slider = root->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  // A screen point on the slider's centre line, `n` of the way along it.
  static Vector2 Along(float n) { return {120 + 300 * n, 480}; }
  // One event and one frame, so a test can look at the slider between the phases of a drag.
  void Touch(TouchPhase phase, Vector2 screen) {
    Input::InjectTouch(phase, screen);
    World::Get().Step(1 / 60.f);
  }
  // A sprite that was not drawn gives a rectangle that matches no expected one, so the comparison
  // fails instead of reading through null.
  Rect Drawn(const std::string& sprite) const {
    const DrawCall* d = backend.FindSprite(sprite);
    return d ? d->screen : Rect{-1, -1, -1, -1};
  }

  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, DraggingMovesTheValueFillAndHandleWithThePointer) {
  // A quarter of the way is x 195. The fill runs from 120 for 300 * 0.25 = 75 pixels, and the
  // handle, 20 wide, is centred on the pointer and so starts at 185.
  Touch(TouchPhase::Began, Along(0.25f));
  EXPECT_TRUE(slider->isDragging());
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_EQ(Drawn("slider_fill"), (Rect{120, 470, 75, 20}));
  EXPECT_EQ(Drawn("slider_handle"), (Rect{185, 470, 20, 20}));
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Along(0.25f)));

  Touch(TouchPhase::Moved, Along(0.75f));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // Off the slider the drag goes on, held at the ends of the range.
  Touch(TouchPhase::Moved, {500, 480});
  EXPECT_EQ(slider->value(), 1.f);
  // Far above the slider as well as left of it: the distance along the track decides the value,
  // and the height does not matter.
  Touch(TouchPhase::Moved, {0, 700});
  EXPECT_EQ(slider->value(), 0.f);
  EXPECT_EQ(backend.FindSprite("slider_fill"), nullptr);  // an empty fill draws nothing
  Touch(TouchPhase::Stationary, {0, 700});                // held still: nothing new to tell
  // The release carries a position of its own and counts as a last move, hence the final 0.5.
  Touch(TouchPhase::Ended, Along(0.5f));
  EXPECT_FALSE(slider->isDragging());
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(Drawn("slider_fill"), (Rect{120, 470, 150, 20}));
  // One entry per change of value; the touch held still adds none.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.f, 0.f, 0.5f}));

  // The pointer moving over it after the release, or a press elsewhere dragged onto it, is no drag.
  Touch(TouchPhase::Moved, Along(0.9f));
  // At y 700 the press misses the slider, which covers y 470 to 490, so the moves that follow do
  // not belong to it.
  Touch(TouchPhase::Began, {270, 700});
  Touch(TouchPhase::Moved, Along(0.1f));
  Touch(TouchPhase::Ended, Along(0.1f));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(SliderTest, ABlockedOrNonInteractableSliderIgnoresThePointer) {
  // Set silently, so that the list of heard values checked at the end holds just those from the
  // pointer.
  slider->SetValueWithoutNotify(0.5f);
  // A transparent panel over the slider's left half takes presses there.
  auto* panel = MakeImage("blocker", {-150, 0}, {300, 200});
  panel->sprite.clear();
  panel->color = Color::clear();
  Touch(TouchPhase::Began, Along(0.2f));
  Touch(TouchPhase::Moved, Along(0.3f));
  Touch(TouchPhase::Ended, Along(0.3f));
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  Touch(TouchPhase::Began, Along(0.8f));  // the right half is open
  Touch(TouchPhase::Ended, Along(0.8f));
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  panel->gameObject()->SetActive(false);

  // The handle is tinted while it is dragged, and when the slider is not interactable.
  auto* handle = slider->handleRect->GetComponent<Image>();
  Touch(TouchPhase::Began, Along(0.6f));
  // The image's own colour was left alone, so the drawn colour equals the tint.
  EXPECT_EQ(backend.FindSprite("slider_handle")->color, slider->pressedColor);
  Touch(TouchPhase::Ended, Along(0.6f));
  EXPECT_EQ(backend.FindSprite("slider_handle")->color, slider->normalColor);

  slider->interactable = false;
  Touch(TouchPhase::Began, Along(0.1f));
  Touch(TouchPhase::Ended, Along(0.1f));
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Along(0.1f)));  // it still blocks the board
  EXPECT_EQ(handle->tint(), slider->disabledColor);

  // Turned off in the middle of a drag, it lets go and does not pick the drag up again.
  slider->interactable = true;
  Touch(TouchPhase::Began, Along(0.4f));
  // Hiding the slider ends the drag, though the finger is still down. When it is shown again there
  // is no new press, so the later moves and the release leave the value at 0.4.
  slider->gameObject()->SetActive(false);
  Touch(TouchPhase::Moved, Along(0.9f));
  slider->gameObject()->SetActive(true);
  Touch(TouchPhase::Moved, Along(0.7f));
  Touch(TouchPhase::Ended, Along(0.7f));
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
  // The blocked touches, those while it was not interactable and those after it was hidden left no
  // entry.
  EXPECT_EQ(heard, (std::vector<float>{0.8f, 0.6f, 0.4f}));
}

TEST_F(SliderTest, ValuesStayInTheRangeEitherWayRound) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    // The normalized value runs from min to max even when min is the larger: for 10 to -10, the
    // value 5 is (5 - 10) / (-10 - 10) = 0.25. Equal ends would divide by zero and give 0 instead.
    float min, max, set, value, normalized;
  } cases[] = {
      {0, 1, 0.4f, 0.4f, 0.4f}, {0, 1, 1.5f, 1, 1},      {0, 1, -2, 0, 0},
      {0, 100, 25, 25, 0.25f},  {10, -10, 5, 5, 0.25f},  {10, -10, 20, 10, 0},
      {3, 3, 7, 3, 0},          {0, 1, nan, 0.7f, 0.7f},  // not a number keeps the value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    // A known start for each case; in the range 0 to 1 it is the 0.7 that the last case expects to
    // find unchanged.
    slider->SetValueWithoutNotify(0.7f);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
  }
  // The cases above reported their changes too, so the list is emptied before the count of news
  // begins.
  heard.clear();
  slider->minValue = 0;
  slider->maxValue = 100;
  // Half of 0 to 100 is 50, and that is the one change reported. The silent 20 afterwards shows in
  // the value but not in the list.
  slider->SetNormalizedValue(0.5f);
  slider->SetValue(50);  // the same value again: no news
  slider->SetValueWithoutNotify(20);
  EXPECT_EQ(heard, (std::vector<float>{50}));
  EXPECT_EQ(slider->value(), 20.f);
}

TEST_F(UiTest, SliderReadsItsTemplateSettingsAndShowsItsValueAtOnce) {
  // The fill and handle are given as paths below the slider's own node, with a slash between the
  // levels.
  auto* tpl = TemplateLibrary::LoadText(R"({"name":"Volume","components":[
      {"type":"UIRect","sizeDelta":[600,40]},{"type":"Image","sprite":"back"},
      {"type":"Slider","fillRect":"Fill Area/Fill","handleRect":"Handle Area/Handle","minValue":0,"maxValue":10,
       "value":2.5,"interactable":false}],
    "children":[
      {"name":"Fill Area","components":[{"type":"UIRect","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}],
       "children":[{"name":"Fill","components":[{"type":"UIRect","sizeDelta":[0,0]},{"type":"Image","sprite":"fill"}]}]},
      {"name":"Handle Area","components":[{"type":"UIRect","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}],
       "children":[{"name":"Handle","components":[{"type":"UIRect","sizeDelta":[40,0]},{"type":"Image","sprite":"handle"}]}]}]})",
                                        "Volume.json");
  auto* slider = TemplateLibrary::Instantiate(tpl, canvas->transform())->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->maxValue, 10.f);
  EXPECT_EQ(slider->value(), 2.5f);
  EXPECT_FALSE(slider->interactable);
  ASSERT_TRUE(slider->fillRect);
  EXPECT_EQ(slider->fillRect->gameObject()->name, "Fill");
  // The track is the handle's parent, the area along which the handle moves.
  EXPECT_EQ(slider->track()->gameObject()->name, "Handle Area");
  World::Get().Step(1 / 60.f);
  ASSERT_NE(backend.FindSprite("fill"), nullptr);
  // 2.5 of 10 is a quarter, so fill and handle lie where a drag to 0.25 would put them, here
  // without a touch.
  EXPECT_EQ(backend.FindSprite("fill")->screen, (Rect{120, 470, 75, 20}));
  EXPECT_EQ(backend.FindSprite("handle")->screen, (Rect{185, 470, 20, 20}));
  // The parent's image has to come first, or it would cover the fill.
  EXPECT_LT(backend.FindSprite("back")->order, backend.FindSprite("fill")->order);
}

TEST(RichTextTest, SplitsTextIntoStyledRuns) {
  // The alpha of 0.5 shows how colours combine: a tag replaces red, green and blue, but its alpha
  // is multiplied by this one. In #0f08 each digit is doubled, so the alpha is 0x88 = 136 and the
  // result 0.5 * 136 / 255.
  const Color base{0.1f, 0.2f, 0.3f, 0.5f};
  struct Run {
    std::string text;
    Color color;
    float size;
    bool bold;
  };
  // Each tag holds until its own end tag or the end of the text, and closing an inner size brings
  // back the outer one. A signed size is added to the current one: 40 - 8 = 32, and 20 + 5 = 25
  // inside a size of 20. 40 - 40 is not positive, so that tag stays text.
  struct Case {
    std::string text;
    std::vector<Run> runs;
  } cases[] = {
      {"plain", {{"plain", base, 40, false}}},
      {"a <color=#ff0000>red</color> b",
       {{"a ", base, 40, false}, {"red", {1, 0, 0, 0.5f}, 40, false}, {" b", base, 40, false}}},
      {"<color=blue>x</color>", {{"x", {0, 0, 1, 0.5f}, 40, false}}},
      {"<color=#0f08>x</color>", {{"x", {0, 1, 0, 0.5f * 136 / 255.f}, 40, false}}},
      {"<size=60>big</size> <b>bold <color=white>both</color></b>",
       {{"big", base, 60, false},
        {" ", base, 40, false},
        {"bold ", base, 40, true},
        {"both", {1, 1, 1, 0.5f}, 40, true}}},
      {"<size=20><size=30>in</size>out</size>", {{"in", base, 30, false}, {"out", base, 20, false}}},
      {"open <b>to the end", {{"open ", base, 40, false}, {"to the end", base, 40, true}}},
      // Relative sizes: from the size in force; one that would not be positive is shown as written.
      {"-70%\n<size=-8>Sale", {{"-70%\n", base, 40, false}, {"Sale", base, 32, false}}},
      {"<size=20><size=+5>up</size></size>", {{"up", base, 25, false}}},
      {"<size=-40>x", {{"<size=-40>x", base, 40, false}}},
      // Not understood: shown as written.
      {"<i>x</i> a<b c</b> <color=nope>y</color>", {{"<i>x</i> a<b c</b> <color=nope>y</color>", base, 40, false}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", base, 40, false}}},
      {"", {}},
  };
  for (auto& c : cases) {
    auto runs = RichText::Parse(c.text, base, 40);
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-5f) << c.text;
      EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-5f) << c.text;
      EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-5f) << c.text;
      EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-5f) << c.text;
      EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << c.text;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
    }
  }
  // Strip drops the tags it understands and keeps the text between them.
  EXPECT_EQ(RichText::Strip("<b>Level</b> <color=#fff>3</color>"), "Level 3");
}

TEST(RichTextTest, EscapedTextShowsItsTagsAsWrittenInOnePlainRun) {
  const Color base{1, 1, 1, 1};
  // Two of the notes contain noparse tags themselves. These too must come out as text and must not
  // end the escaping early.
  for (const std::string note : {"<color=red>Big</color> news", "<size=200>x", "a </noparse><b>b</b> c", "<noparse>"}) {
    // The bold title ahead of the note shows that parsing works up to the escaped part. The line
    // break has the same plain style as the note, so both end up in one run.
    const auto runs = RichText::Parse("<b>Title</b>\n" + RichText::Escape(note), base, 40);
    ASSERT_EQ(runs.size(), 2u) << note;
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "\n" + note);
    EXPECT_FALSE(runs[1].bold) << note;
    EXPECT_FLOAT_EQ(runs[1].size, 40) << note;
    EXPECT_FLOAT_EQ(runs[1].color.r, 1) << note;
  }
}

}  // namespace
