/*
 * Builds a tiny playable board without a level file, so that a test can place contents by hand and
 * step the frames itself. SetUp registers the test contents, loads templates that name them, fills
 * the Content registry and makes a session current. A test then calls MakeBoard or MakeFullBoard,
 * and only after that Put or PutChip, which look their slot up in the shared Slot::all. The
 * contents record the calls they get or answer with fixed values, and the session takes its
 * gravity from the fixture's own FixedPhysic.
 */
#pragma once
// A small board for the board-model tests: a session with its rule, the project settings, a
// registry with a slot template and a few test kinds of content, and helpers that lay out slots
// and put contents into them. Every static of the board is reset around each test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/contents/IBigBlock.h"
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotModifier.h"
#include "board/contents/SimpleChip.h"
#include "board/design/LevelDesign.h"
#include "board/session/ILevelShell.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/IBoardOverlay.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "support/BoardScene.h"
#include "support/TestWorld.h"

namespace board_test {

// A block with layers that can be destroyed.
struct LayeredBlock : IBlock, ILayered, IDestroyable {
  // The registered template sets 2 through the "layer" field, so 1 holds only for a block made
  // without that template.
  int _layer = 1;
  std::vector<int> layerChanges;
  // The inherited fields are joined with the block's own; without tuple_cat the template could set
  // "layer" but no longer the fields of ISlotContent, such as its itemID.
  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layer", &LayeredBlock::_layer)});
  }
  bool CanItContainChip() override { return false; }
  int GetLayerCount() override { return _layer; }
  int layer() const override { return _layer; }
  void layer(int value) override { _layer = value; }
  // Keeps each value it is told, in order, so a test can check both how often the layer changed
  // and to what.
  void OnChangeLayer(int l) override { layerChanges.push_back(l); }
  // The rewards of the test contents all differ (5 and 50 here, 3 and 30, 7, 100), so a score
  // shows which of them was paid.
  int destroyLayerReward() override { return 5; }
  int destroyReward() override { return 50; }
  // Destruction spans a frame: the routine waits for the next one before it ends, so a test has to
  // run frames before it looks at the result.
  engine::Routine Destroying() override { co_await engine::NextFrame(); }
  void Serialize(pugi::xml_node x) override { x.append_attribute("layer") = _layer; }
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// A block that is neither layered nor destroyable, without colour.
struct PlainBlock : IBlock {
  int hits = 0;
  bool CanItContainChip() override { return true; }
  // Counts first and then leaves the result to IBlock::Hit, so the base behaviour stays under
  // test.
  int Hit(HitContextPtr c) override {
    ++hits;
    return IBlock::Hit(std::move(c));
  }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// A protecting cover with layers.
struct Cover : IProtectModifier, ILayered, IDestroyable {
  int _layer = 2;
  std::vector<HitContextPtr> contexts;
  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layer", &Cover::_layer)});
  }
  int GetLayerCount() override { return _layer; }
  int layer() const override { return _layer; }
  void layer(int value) override { _layer = value; }
  void OnChangeLayer(int) override {}
  int destroyLayerReward() override { return 3; }
  int destroyReward() override { return 30; }
  int Hit(HitContextPtr c) override {
    // The context is copied into the list before it is moved on to the base; in the other order
    // the list could receive an emptied one.
    contexts.push_back(c);
    return IProtectModifier::Hit(std::move(c));
  }
  engine::Routine Destroying() override { co_await engine::NextFrame(); }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// A destroyable modifier that does not protect.
struct Paint : ISlotModifier, IDestroyable {
  int destroyReward() override { return 7; }
  engine::Routine Destroying() override { co_await engine::NextFrame(); }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// A 2 x 2 destroyable big block.
struct BigBox : IBigBlock, IDestroyable {
  bool CanItContainChip() override { return false; }
  int destroyReward() override { return 100; }
  engine::Routine Destroying() override { co_await engine::NextFrame(); }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// A gravity that always answers the slot it was told.
struct FixedPhysic : IChipPhysic {
  // Set by the test before gravity is asked; the slot passed to GetFallingSlot plays no part in
  // the answer.
  engine::Ref<Slot> answer;
  int initialized = 0;
  Slot* GetFallingSlot(Slot*) override { return answer.get(); }
  void Initialize() override { ++initialized; }
};

class BoardTest : public morvi_test::WorldTest {
 public:
  // Used both for the project's slot_offset and for placing slots in MakeBoard, so the two agree:
  // slot (2, 1) lies at x 1.4, y 0.7.
  static constexpr float kOffset = 0.7f;
  // Use the game's own slot and plain-chip templates instead of bare test ones.
  bool shippedTemplates = false;

  void SetUp() override {
    WorldTest::SetUp();
    morvi_test::ResetBoard();
    IBoardOverlay::Use(nullptr);
    using engine::ComponentRegistry;
    // The types are registered ahead of the loading below, because the templates name their
    // components by these strings.
    ComponentRegistry::Register<LayeredBlock>("TestLayeredBlock");
    ComponentRegistry::Register<PlainBlock>("TestPlainBlock");
    ComponentRegistry::Register<Cover>("TestCover");
    ComponentRegistry::Register<Paint>("TestPaint");
    ComponentRegistry::Register<BigBox>("TestBigBox");
    auto load = [](const std::string& text, const std::string& file) {
      return engine::TemplateLibrary::LoadText(text, file);
    };
    std::vector<engine::GameObject*> templates;
    // Read here once, so a derived fixture has to set the flag before it calls this SetUp.
    if (shippedTemplates) {
      templates.push_back(engine::TemplateLibrary::Load("Templates/Board/Slot"));
      templates.push_back(engine::TemplateLibrary::Load("Templates/Chips/SimpleChip"));
    } else {
      templates.push_back(load(R"({"name":"Slot","components":[{"type":"Slot"}]})", "Slot.json"));
      // The bare chip starts without a real colour; PutChip gives it one after it has been set
      // into its slot.
      templates.push_back(
          load(R"({"name":"SimpleChip","components":[{"type":"SimpleChip","color":"Unknown"}]})", "SimpleChip.json"));
    }
    for (auto* t : {
             load(R"({"name":"LayeredBlock","components":[{"type":"TestLayeredBlock","layer":2,"itemID":"GocCay"}]})",
                  "LayeredBlock.json"),
             load(R"({"name":"PlainBlock","components":[{"type":"TestPlainBlock"}]})", "PlainBlock.json"),
             load(R"({"name":"Cover","components":[{"type":"TestCover","layer":2,"itemID":"Cloud"}]})", "Cover.json"),
             load(R"({"name":"Paint","components":[{"type":"TestPaint","itemID":"Dirt"}]})", "Paint.json"),
             load(R"({"name":"BigBox","components":[{"type":"TestBigBox"}]})", "BigBox.json"),
         })
      templates.push_back(t);
    project = engine::GameObject::Create("Project")->AddComponent<Project>();
    project->slot_offset = kOffset;
    auto* content = engine::GameObject::Create("Content")->AddComponent<Content>();
    // All templates are listed before Initialize is called, as Emit later finds them by name.
    for (auto* t : templates) content->cItems.push_back({t, ""});
    content->Initialize();

    rule = engine::GameObject::Create("Rule")->AddComponent<LevelRule>();
    rule->mode = PlayingMode::Gravity;
    session = std::make_shared<SessionInfo>();
    session->rule = rule;
    session->isPlaying = true;
    // Points into the fixture itself, so the session must not be used for gravity once the fixture
    // is gone.
    session->chipPhysic = &physic;
    // Only two colours are mapped, each to itself, so a design colour is not swapped for another.
    session->colorMask = {{ItemColor::Red, ItemColor::Red}, {ItemColor::Green, ItemColor::Green}};
    SessionInfo::current = session;
  }

  // The board is reset while the world still stands, before WorldTest::TearDown, the reverse of
  // the order in SetUp.
  void TearDown() override {
    morvi_test::ResetBoard();
    IBoardOverlay::Use(nullptr);
    WorldTest::TearDown();
  }

  // A design area of the given size; every position of `cells` gets a slot, in that order.
  void MakeBoard(int2 size, const std::vector<int2>& cells) {
    auto design = std::make_shared<LevelDesign>();
    // The size goes in before activeArea() is asked for below, since the area belongs to a design
    // of that size.
    design->fieldSize = size;
    session->_design = design;
    session->_activeArea = design->activeArea();
    for (int2 p : cells) {
      Slot* s = Content::Emit<Slot>("Slot");
      s->position = p;
      s->transform()->localPosition = {float(p.x) * kOffset, float(p.y) * kOffset, 0};
      s->gameObject()->name = "Slot " + p.ToString();
      // Every slot is entered here before InitializeAll runs after the loop, so initialization
      // sees the whole board and not just the slots made so far.
      Slot::all.Set(p, s);
    }
    Slot::InitializeAll();
  }
  // Every cell of a width x height board.
  void MakeFullBoard(int width, int height) {
    // Filled column by column, each from y = 0 up: a 2 x 3 board starts (0, 0), (0, 1), (0, 2),
    // (1, 0).
    std::vector<int2> cells;
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) cells.emplace_back(x, y);
    MakeBoard({width, height}, cells);
  }

  template <class T>
  T* Put(const std::string& templateName, int2 at) {
    // T has to be a component of the named template, and `at` a position already given a slot by
    // MakeBoard.
    T* c = Content::Emit<T>(templateName);
    c->Setup(Slot::HasSlot(at));
    return c;
  }
  SimpleChip* PutChip(int2 at, ItemColor color) {
    auto* c = Put<SimpleChip>("SimpleChip", at);
    c->color(color);
    return c;
  }

  static void Frames(int n) { engine::World::Get().Run(n); }
  static Slot* At(int x, int y) { return Slot::HasSlot(x, y); }

  Project* project = nullptr;
  LevelRule* rule = nullptr;
  FixedPhysic physic;
  // The same object as SessionInfo::current after SetUp, so a change made through either is seen
  // by the board.
  std::shared_ptr<SessionInfo> session;
};

}  // namespace board_test
