/*
 * Drives slot contents through hits, destruction, pooling, set-up and serialization on a small
 * board. A hit returns its reward at once, but the destruction it starts is a routine: its first
 * steps run inside Hit and the rest need frames, so the tests look at the state both right after
 * the hit and after Frames(3). The delegates of Project, the gravity lockers and the kind of
 * pooled effects are static, shared by whatever runs in the process. One derived fixture adds a
 * pool manager and a logging effect, and another loads the shipped templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/HitContext.h"
#include "board/contents/IBoardEffect.h"
#include "board/contents/SimpleChip.h"
#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Templates.h"
#include "kit/pool/PoolManager.h"
#include "tests/board/BoardFixture.h"

using namespace board_test;

namespace {
// A row of three slots, (0,0) to (2,0), lets one test keep several contents apart.
class SlotContentTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeFullBoard(3, 1);
  }
};
}  // namespace

// The reward depends on what the hit leaves: the step from two layers to one pays 5 and only
// reports the change, while the hit that takes the last layer pays 50 and begins the destruction.
TEST_F(SlotContentTest, TwoLayersNeedTwoHits) {
  auto* block = Put<LayeredBlock>("LayeredBlock", {0, 0});
  EXPECT_EQ(block->Hit(nullptr), 5);  // destroyLayerReward
  EXPECT_EQ(block->layer(), 1);
  EXPECT_EQ(block->layerChanges, std::vector<int>{1});
  EXPECT_FALSE(block->destroying());

  auto context = std::make_shared<HitContext>(HitReason::Matching);
  EXPECT_EQ(block->Hit(context), 50);  // destroyReward
  EXPECT_EQ(block->layer(), 0);
  EXPECT_EQ(block->layerChanges, std::vector<int>{1});  // the last layer calls no change
  EXPECT_TRUE(block->destroying());
  EXPECT_EQ(block->context, context);

  // Destruction has begun: further hits change nothing.
  EXPECT_EQ(block->Hit(nullptr), 0);
  EXPECT_EQ(block->layer(), 0);
  // The refused hit carried a null context, which must not replace the one that began the
  // destruction.
  EXPECT_EQ(block->context, context);
}

TEST_F(SlotContentTest, RefusedHits) {
  // Neither layered nor destroyable: never hurt.
  auto* plain = Put<PlainBlock>("PlainBlock", {0, 0});
  EXPECT_EQ(plain->Hit(nullptr), 0);
  EXPECT_EQ(plain->Hit(nullptr), 0);

  // A destroyable content whose object is inactive: nothing starts.
  auto* chip = PutChip({1, 0}, ItemColor::Red);
  chip->gameObject()->SetActive(false);
  EXPECT_EQ(chip->Hit(nullptr), 0);
  // The flag must stay false too, or the chip would count as being destroyed with no routine to
  // finish the job.
  EXPECT_FALSE(chip->destroying());

  // Content born at or after the board's current change refuses hits.
  auto* young = PutChip({2, 0}, ItemColor::Red);
  // Equal dates are the edge case: a chip born exactly at the change is still refused. With -1 it
  // is older than the change, and the same hit pays 10.
  young->birthDate = rule->matchDate;
  EXPECT_EQ(young->Hit(nullptr), 0);
  young->birthDate = -1;
  EXPECT_EQ(young->Hit(nullptr), 10);

  // Without a slot a content is not in play.
  auto* loose = Content::Emit<SimpleChip>("SimpleChip");
  EXPECT_EQ(loose->Hit(nullptr), 0);
}

// The handlers test the state at the moment of each event, because by the end of Frames(3) the
// slot is empty and the gravity lock is gone. Between them they fix when the chip leaves its slot:
// after prepare and the score, before destroyed.
TEST_F(SlotContentTest, DestructionRaisesItsEventsInOrderAndAddsItsScore) {
  // The paint shares the slot with the chip, so the list of achieved items gets a second entry,
  // Dirt, although only the chip is hit.
  auto* paint = Put<Paint>("Paint", {0, 0});
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  chip->itemID = ItemID::Red_SimpleChip;
  // The raw pointer cannot tell that its object has died; the Ref turns false when it has.
  engine::Ref<SimpleChip> alive(chip);

  std::vector<std::string> events;
  Project::onChipCrush.Add([&] { events.push_back("crush"); });
  Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent* c) {
    events.push_back("prepare");
    EXPECT_EQ(c, chip);
    // Still in its slot and holding gravity while the goals count it.
    EXPECT_EQ(At(0, 0)->chip(), chip);
    EXPECT_EQ(ISlotContent::gravityLockers.size(), 1u);
  });
  Project::onSlotContentDestroyed.Add([&](ISlotContent* c) {
    events.push_back("destroyed");
    EXPECT_EQ(c, chip);
    EXPECT_EQ(At(0, 0)->chip(), nullptr);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  });
  Project::onSomeContentDestroyed.Add([&] { events.push_back("some"); });
  Project::onScoreChanged.Add([&] { events.push_back("score"); });

  EXPECT_EQ(chip->Hit(nullptr), 10);
  // The first steps run at once: the crush is announced and gravity is held.
  EXPECT_EQ(events, std::vector<std::string>{"crush"});
  EXPECT_EQ(ISlotContent::gravityLockers.size(), 1u);
  // Hit has already returned 10, but the session gets it only when the routine reaches its score
  // step.
  EXPECT_EQ(session->Score(), 0);

  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"crush", "prepare", "score", "destroyed", "some"}));
  EXPECT_EQ(session->Score(), 10);
  EXPECT_FALSE(alive);  // killed and gone at the end of the frame
  EXPECT_FALSE(ILiveContent::Contains<SimpleChip>());
  // The achieved items are those of every content of the slot at the start.
  EXPECT_EQ(SessionInfo::current->achievedItemList, (std::vector<ItemID>{ItemID::Red_SimpleChip, ItemID::Dirt}));

  // The modifier destroyed later adds its identifier again.
  Project::ClearDelegates();
  // The handlers had to go first: they compare each content with the chip and would fail for the
  // paint.
  paint->Hit(nullptr);
  Frames(3);
  EXPECT_EQ(SessionInfo::current->achievedItemList,
            (std::vector<ItemID>{ItemID::Red_SimpleChip, ItemID::Dirt, ItemID::Dirt}));
  EXPECT_TRUE(At(0, 0)->modifiers.empty());
}

namespace {
// A board effect as the pools see it; it notes how the board tints and plays it.
struct TestEffect : ILiveContent, IBoardEffect {
  // Null turns the log off. A test points it at a local vector, so it must be set back to null
  // before that vector goes out of scope.
  static inline std::vector<std::string>* calls = nullptr;
  // The instance played last, kept so that a test can read where it was placed.
  static inline ILiveContent* shown = nullptr;
  void Repaint(ItemColor c) override {
    if (calls) calls->push_back("tint " + ToString(c));
  }
  void Play() override {
    if (calls) calls->push_back("play " + gameObject()->name);
    shown = this;
  }
};

// Adds what the plain fixture lacks: a pool manager, so that simple chips are parked instead of
// killed, and an effect template named Boom that the pool can recognise.
class PooledContentTest : public SlotContentTest {
 protected:
  void SetUp() override {
    SlotContentTest::SetUp();
    // The type has to be registered before the template is loaded, since the JSON names its
    // component by this string.
    engine::ComponentRegistry::Register<TestEffect>("TestEffect");
    auto* boom =
        engine::TemplateLibrary::LoadText(R"({"name":"Boom","components":[{"type":"TestEffect"}]})", "Boom.json");
    // The template joins the list before Initialize runs, so that it can then be found by its
    // name.
    Content::main()->cItems.push_back({boom, ""});
    Content::main()->Initialize();
    pools = engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
    // The kind is static and outlives the test, so the old value is kept here and put back in
    // TearDown.
    savedEffectKind = PoolManager::effectKind;
    // Tells the pool which component of an object is its effect.
    PoolManager::effectKind.find = [](engine::GameObject* go) -> ILiveContent* {
      return go->GetComponent<TestEffect>();
    };
  }
  void TearDown() override {
    PoolManager::effectKind = savedEffectKind;
    SlotContentTest::TearDown();
  }
  PoolManager* pools = nullptr;
  PoolManager::EffectKind savedEffectKind;
};
}  // namespace

TEST_F(PooledContentTest, DestructionReleasesThePressedSlotAndParksAPlainChip) {
  auto* chip = PutChip({1, 0}, ItemColor::Green);
  engine::Ref<SimpleChip> alive(chip);
  At(1, 0)->OnPress();
  At(1, 0)->Hit(nullptr);
  // The press is released within the hit itself, before any frame has run.
  EXPECT_FALSE(At(1, 0)->isPressed);
  Frames(3);
  ASSERT_TRUE(alive);  // parked, not killed
  EXPECT_EQ(pools->SimpleChipPool.Count(), 1);
  EXPECT_FALSE(chip->gameObject()->activeSelf());
  EXPECT_FALSE(chip->destroying());  // ready for its next use
  EXPECT_FALSE(ILiveContent::Contains<SimpleChip>());
  // The pool held one chip, so asking for a chip must give back that same object, not a new one.
  EXPECT_EQ(pools->GetSimpleChip(), chip);

  // Other kinds are killed.
  auto* block = Put<LayeredBlock>("LayeredBlock", {2, 0});
  engine::Ref<LayeredBlock> blockAlive(block);
  // Down to one layer, so a single hit destroys the block.
  block->layer(1);
  block->Hit(nullptr);
  Frames(3);
  EXPECT_FALSE(blockAlive);
}

TEST_F(PooledContentTest, DestroyingEffectIsPlacedTintedAndPlayedOnce) {
  std::vector<std::string> calls;
  TestEffect::calls = &calls;
  TestEffect::shown = nullptr;

  auto* chip = PutChip({2, 0}, ItemColor::Blue);
  chip->destroyingEffect = "Boom";
  chip->Hit(nullptr);
  Frames(3);
  // The tint comes before the play, and its colour is that of the destroyed chip.
  EXPECT_EQ(calls, (std::vector<std::string>{"tint Blue", "play Boom"}));
  ILiveContent* shown = TestEffect::shown;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->position(), At(2, 0)->transform()->position());

  // igroneFxDie skips the effect once; a name the registry does not hold gives none.
  calls.clear();
  auto* quiet = PutChip({1, 0}, ItemColor::Red);
  quiet->destroyingEffect = "Boom";
  // The flag works for one destruction: it suppresses the effect and is then cleared, as checked
  // below.
  quiet->igroneFxDie = true;
  quiet->Hit(nullptr);
  auto* unknown = PutChip({0, 0}, ItemColor::Red);
  unknown->destroyingEffect = "NoSuchEffect";
  unknown->Hit(nullptr);
  Frames(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(quiet->igroneFxDie);
  // The blue chip, the quiet one and the one with the unknown effect pay 10 each, so a skipped or
  // unfound effect does not stop the destruction or its score.
  EXPECT_EQ(session->Score(), 30);  // all three destroyed
  TestEffect::calls = nullptr;
}

// Hide is called while a destruction is already under way, the hardest case: the started routine
// must not go on to raise its events or add its 10 points, and the gravity lock it took must be
// released.
TEST_F(SlotContentTest, HideRemovesAtOnceWithoutEventsOrScore) {
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  engine::Ref<SimpleChip> alive(chip);
  int events = 0;
  Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++events; });
  Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent*) { ++events; });
  chip->Hit(nullptr);  // destruction under way
  chip->Hide();
  EXPECT_TRUE(chip->destroying());
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());  // a killed content holds no gravity
  // As many frames as a full destruction gets in the other tests, so a routine that survived Hide
  // would show up here.
  Frames(3);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(session->Score(), 0);
  EXPECT_FALSE(alive);
}

TEST_F(SlotContentTest, RemoveDeadGravityLockersKeepsOnlyPresentOnes) {
  // The lockers need not be slot contents; a rule component serves as well.
  auto* a = engine::GameObject::Create("a")->AddComponent<LevelRule>();
  auto* b = engine::GameObject::Create("b")->AddComponent<LevelRule>();
  ISlotContent::gravityLockers = {a, b};
  engine::GameObject::Destroy(a->gameObject());
  // No frame has run since Destroy, so the list must be judged by presence and not by whether the
  // object has already been freed.
  ISlotContent::RemoveDeadGravityLockers();  // being destroyed counts as gone
  ASSERT_EQ(ISlotContent::gravityLockers.size(), 1u);
  EXPECT_EQ(ISlotContent::gravityLockers[0].get(), b);
}

// The order of the names is compared too. A chip has Landing and a layered block has LayerDown in
// its place among the kind's own names; the chip's sounds are its animations without the last two,
// Pressed and Idle.
TEST_F(SlotContentTest, FeedbackNamesDependOnTheKind) {
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  EXPECT_EQ(chip->GetAnimationNames(), (std::vector<std::string>{"Awake", "Landing", "Flashing", "Destroying",
                                                                 "Unpress", "Press", "Pressed", "Idle"}));
  EXPECT_EQ(chip->GetSoundNames(),
            (std::vector<std::string>{"Awake", "Landing", "Flashing", "Destroying", "Unpress", "Press"}));
  auto* block = Put<LayeredBlock>("LayeredBlock", {1, 0});
  EXPECT_EQ(block->GetAnimationNames(), (std::vector<std::string>{"Awake", "Flashing", "Destroying", "LayerDown",
                                                                  "Unpress", "Press", "Pressed", "Idle"}));
}

// --- the plain chip --------------------------------------------------------------------------

TEST_F(SlotContentTest, SimpleChipSetUpFromItsRecordOrFromTheSessionColors) {
  auto* fromRecord = Put<SimpleChip>("SimpleChip", {0, 0});
  SlotContent record("SimpleChip", SlotContent::Type::Chip);
  record.Item("color").ItemColor = ItemColor::Yellow;
  fromRecord->OnSetupByContentInfo(At(0, 0), &record);
  // A colour from the record is taken as it is: Yellow stays, though the mask used below yields
  // only Red or Green.
  EXPECT_EQ(fromRecord->color(), ItemColor::Yellow);
  EXPECT_EQ(fromRecord->itemID, ItemID::Yellow_SimpleChip);

  // Unknown, or a colour outside the mask, becomes a colour of the mask.
  for (ItemColor start : {ItemColor::Unknown, ItemColor::Purple}) {
    auto* made = PutChip({1, 0}, start);
    made->OnSetup(At(1, 0));
    // Either colour of the mask may be picked, so the test accepts both, but the identifier must
    // follow the one chosen.
    EXPECT_TRUE(made->color() == ItemColor::Red || made->color() == ItemColor::Green) << ToString(made->color());
    EXPECT_EQ(made->itemID, made->color() == ItemColor::Red ? ItemID::Red_SimpleChip : ItemID::Green_SimpleChip);
  }
  auto* kept = PutChip({2, 0}, ItemColor::Green);
  kept->OnSetup(At(2, 0));
  EXPECT_EQ(kept->color(), ItemColor::Green);

  struct Case {
    ItemColor color;
    ItemID id;
  };
  const Case ids[] = {{ItemColor::Red, ItemID::Red_SimpleChip},         {ItemColor::Green, ItemID::Green_SimpleChip},
                      {ItemColor::Blue, ItemID::Blue_SimpleChip},       {ItemColor::Yellow, ItemID::Yellow_SimpleChip},
                      {ItemColor::Purple, ItemID::Purple_SimpleChip},   {ItemColor::Orange, ItemID::Orange_SimpleChip},
                      {ItemColor::Universal, ItemID::Orange_SimpleChip}};
  // Universal has no identifier of its own here: the last row expects it to share the one of
  // Orange.
  for (const auto& c : ids) {
    kept->SetID(c.color);
    EXPECT_EQ(kept->itemID, c.id);
  }
}

TEST_F(SlotContentTest, SimpleChipWritesAndReadsItsColor) {
  auto* chip = PutChip({0, 0}, ItemColor::Purple);
  pugi::xml_document doc;
  auto element = doc.append_child("SimpleChip");
  chip->Serialize(element);
  // The colour is written as its number, 4 for Purple. Reading fills the record, which
  // OnSetupByContentInfo can then use to colour a chip.
  EXPECT_EQ(element.attribute("color").as_int(), 4);
  SlotContent record;
  chip->Deserialize(element, &record);
  EXPECT_EQ(record.Item("color").Int(), 4);
}

namespace {
// The shipped templates, in place of the test ones.
class BoardTemplatesTest : public BoardTest {
 public:
  // Set in the constructor because the test framework runs it before SetUp.
  BoardTemplatesTest() { shippedTemplates = true; }
};
}  // namespace

TEST_F(BoardTemplatesTest, TheShippedSlotAndChipTemplatesLoadAndPaint) {
  MakeBoard({1, 1}, {{0, 0}});
  Slot* s = At(0, 0);
  ASSERT_TRUE(s->highlight);

  auto* chip = Content::Emit<SimpleChip>("SimpleChip");
  EXPECT_EQ(chip->gameObject()->name, "SimpleChip");
  // A chip just emitted has no colour yet; it gets one below, when its slot is painted.
  EXPECT_EQ(chip->color(), ItemColor::Unknown);
  chip->Setup(s);
  ASSERT_EQ(chip->sprites.size(), 1u);
  ASSERT_TRUE(chip->sprites[0]);

  // Painting switches the icon to the colour's sprite.
  s->Repaint(ItemColor::Blue);
  EXPECT_EQ(chip->color(), ItemColor::Blue);
  EXPECT_EQ(chip->sprites[0]->sprite, "chip_blue");

  // The highlight takes the display colour and keeps its own transparency.
  auto* highlightSprite = s->highlight->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(highlightSprite, nullptr);
  s->Highlight();
  const engine::Color blue = RealColors::Get(ItemColor::Blue);
  // Blue's display colour has alpha 1, so the 0.5 can only be the sprite's own: (0, 0.56, 0.86, 1)
  // is shown as (0, 0.56, 0.86, 0.5).
  EXPECT_EQ(highlightSprite->color, engine::Color(blue.r, blue.g, blue.b, 0.5f));

  // Both values are moved away from the defaults first, or the reset could do nothing and still
  // pass.
  chip->sprites[0]->sortingLayerName = "UI";
  chip->sprites[0]->sortingOrder = 3;
  chip->OnResetOrderSprite();
  EXPECT_EQ(chip->sprites[0]->sortingLayerName, "Chips");
  EXPECT_EQ(chip->sprites[0]->sortingOrder, 0);
}

// Flashing adds one handler to the swap event, and that handler removes itself when invoked. The
// counts are taken relative to the start, so other listeners do not matter.
TEST_F(SlotContentTest, FlashingStopsAtTheNextSuccessfulSwap) {
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  const int before = Project::onSwapSuccess.count();
  chip->Flashing();
  EXPECT_EQ(Project::onSwapSuccess.count(), before + 1);
  Project::onSwapSuccess.Invoke();
  EXPECT_EQ(Project::onSwapSuccess.count(), before);
}

TEST_F(SlotContentTest, AChipMovesHomeAndLeavesItsSlotOnRequest) {
  session->isPlaying = false;  // the chip's own falling routine rests
  auto* chip = PutChip({1, 0}, ItemColor::Red);
  // Starts 0.3 above its place in the slot. Two frames must not cover that distance and six must,
  // ending exactly at zero, so the last step may not overshoot.
  chip->transform()->localPosition = {0, 0.3f, 0};
  chip->StartCoroutine(chip->Move(), "Move");
  Frames(2);
  EXPECT_GT(chip->transform()->localPosition->y, 0.f);  // 4 x the fixed step per frame
  Frames(4);
  EXPECT_EQ(chip->transform()->localPosition, engine::Vector3::zero());

  // Both ends of the link are cleared, the slot's chip and the chip's slot, while the chip object
  // itself lives on.
  chip->ParentRemove();
  EXPECT_EQ(At(1, 0)->chip(), nullptr);
  EXPECT_EQ(chip->slot.get(), nullptr);
}
