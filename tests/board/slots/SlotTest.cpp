/*
 * Checks a board slot on small boards made by hand: its links to neighbours and falling targets,
 * the order of its contents, how a hit is shared out among them, and when a chip may step down. A
 * test builds the board first, puts contents on it, and then calls the slot directly; frames are
 * run only where a destruction has to finish. The set of slots, the interactive list and the
 * gravity lockers are static, so a change to them reaches the whole board and not just one slot.
 * The gravity tests start from a board where the step is granted and then take one condition away.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "board/ScopedOverlay.h"
#include "board/contents/HitContext.h"
#include "board/contents/IBlock.h"
#include "board/contents/ISlotModifier.h"
#include "board/slots/Slot.h"
#include "support/TestWorld.h"
#include "tests/board/BoardFixture.h"

using namespace board_test;

namespace {
class SlotTest : public BoardTest {};
}  // namespace

TEST_F(SlotTest, InitializeAllLinksNeighboursActiveSlotsAndOpensTheBoard) {
  // A 3 x 3 field whose top row has only its middle slot, so the centre has both present and
  // missing neighbours.
  MakeBoard({3, 3}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}});
  // The area is 3 wide and 2 high from (0, 0), so rows 0 and 1 stay active and (1, 2) drops out.
  // It is set after the board was made, which is why the active slots have to be worked out again.
  session->_activeArea = area({0, 0}, {3, 2});
  Slot::CalculateActiveSlots();

  Slot* centre = At(1, 1);
  // Rows count upwards: the top neighbour of (1, 1) is (1, 2) and the bottom right one is (2, 0).
  EXPECT_EQ((*centre)[Side::Top], At(1, 2));
  EXPECT_EQ((*centre)[Side::TopLeft], nullptr);  // no slot at (0, 2)
  EXPECT_EQ((*centre)[Side::BottomRight], At(2, 0));
  EXPECT_EQ((*centre)[Side::Null], nullptr);
  // Each map lists its sides in side order and ends with Null.
  EXPECT_EQ(centre->nearSlot.Keys(),
            (std::vector<Side>{Side::Right, Side::TopRight, Side::Top, Side::TopLeft, Side::Left, Side::BottomLeft,
                               Side::Bottom, Side::BottomRight, Side::Null}));
  EXPECT_EQ(centre->nearStraightSlot.Keys(),
            (std::vector<Side>{Side::Right, Side::Top, Side::Left, Side::Bottom, Side::Null}));
  EXPECT_EQ(centre->nearNgangSlot.Keys(), (std::vector<Side>{Side::Right, Side::Left, Side::Null}));
  EXPECT_EQ(centre->nearDocSlot.Keys(), (std::vector<Side>{Side::Top, Side::Bottom, Side::Null}));
  EXPECT_EQ(centre->nearDocSlot.Get(Side::Top).get(), At(1, 2));

  // The active set keeps the order of `all` and leaves the top row out.
  EXPECT_EQ(Slot::allActive.Keys(), (std::vector<int2>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(centre->isActiveSlot);
  EXPECT_FALSE(At(1, 2)->isActiveSlot);
  // One in total, so working out the active slots a second time has not set the physics up again.
  EXPECT_EQ(physic.initialized, 1);
  // No value means that the whole board is open. An empty list would mean the opposite, that no
  // slot answers.
  EXPECT_FALSE(Slot::interactive.has_value());
}

TEST_F(SlotTest, FallingTargetsCrossGapsButNeverLeaveTheDesignArea) {
  // Column 0 has a gap at y = 2; column 1 has a slot at y = 4 over a gap that reaches the area's
  // bottom edge; (2, 5) lies outside the 3 x 5 design area.
  MakeBoard({3, 5}, {{0, 0}, {0, 1}, {0, 3}, {0, 4}, {1, 4}, {2, 0}, {2, 5}});
  EXPECT_EQ(At(0, 3)->falling.Get(Side::Bottom).get(), At(0, 1));  // across the gap
  EXPECT_EQ(At(0, 1)->falling.Get(Side::Bottom).get(), At(0, 0));  // the slot right below
  EXPECT_EQ(At(0, 0)->falling.Get(Side::Bottom).get(), nullptr);   // bottom row
  EXPECT_EQ(At(1, 4)->falling.Get(Side::Bottom).get(), nullptr);   // nothing below in the area
  EXPECT_EQ(At(2, 5)->falling.Get(Side::Bottom).get(), nullptr);   // outside the area: no walk
  // Bottom is the one direction a slot falls in unless SetFalling adds others.
  EXPECT_EQ(At(0, 4)->falling.Keys(), std::vector<Side>{Side::Bottom});

  // Other directions are recomputed in the map's order.
  Slot* s = At(0, 0);
  // The targets passed to SetFalling here are wrong or null. CulculateFallingSlot takes only the
  // directions and their order from the map and looks for each target anew, so Right changes from
  // (0, 4) to (2, 0).
  s->ClearFalling();
  s->SetFalling(Side::Right, At(0, 4));
  s->SetFalling(Side::Top, nullptr);
  s->CulculateFallingSlot();
  EXPECT_EQ(s->falling.Get(Side::Right).get(), At(2, 0));  // across the empty column 1
  EXPECT_EQ(s->falling.Get(Side::Top).get(), At(0, 1));
  EXPECT_EQ(s->falling.Keys(), (std::vector<Side>{Side::Right, Side::Top}));
}

TEST_F(SlotTest, IsInteractive) {
  MakeFullBoard(2, 1);
  struct Case {
    // No value lets both slots answer, an empty list neither, and otherwise only the listed
    // positions do.
    std::optional<std::vector<int2>> interactive;
    bool first, second;
  };
  const Case cases[] = {
      {std::nullopt, true, true},
      {std::vector<int2>{}, false, false},
      {std::vector<int2>{{1, 0}}, false, true},
      {std::vector<int2>{{0, 0}, {1, 0}}, true, true},
  };
  for (const auto& c : cases) {
    Slot::interactive = c.interactive;
    EXPECT_EQ(Slot::IsInteractive(At(0, 0)), c.first);
    EXPECT_EQ(Slot::IsInteractive(At(1, 0)), c.second);
  }
  // A list is set first, so the null slot is not asked about while the whole board is open.
  Slot::interactive = std::vector<int2>{{0, 0}};
  EXPECT_FALSE(Slot::IsInteractive(nullptr));
}

TEST_F(SlotTest, ContentOrderCurrentContentTypeAndColor) {
  MakeFullBoard(2, 1);
  Slot* s = At(0, 0);
  EXPECT_EQ(s->GetCurrentContent(), nullptr);
  EXPECT_EQ(s->GetCurrentType(), nullptr);
  EXPECT_EQ(s->color(), ItemColor::Unknown);

  auto* paint = Put<Paint>("Paint", {0, 0});
  EXPECT_EQ(s->GetCurrentContent(), paint);
  EXPECT_EQ(s->GetCurrentType(), nullptr);  // a modifier is no type of the slot

  // The chip takes over from the modifier as current content, and it is the first to give the slot
  // a type and a colour.
  auto* chip = PutChip({0, 0}, ItemColor::Green);
  EXPECT_EQ(s->GetCurrentContent(), chip);
  EXPECT_EQ(*s->GetCurrentType(), typeid(SimpleChip));
  EXPECT_EQ(s->color(), ItemColor::Green);

  // A block without colour hides the chip's colour.
  auto* block = Put<PlainBlock>("PlainBlock", {0, 0});
  EXPECT_EQ(s->GetCurrentContent(), block);
  EXPECT_EQ(*s->GetCurrentType(), typeid(PlainBlock));
  EXPECT_EQ(s->color(), ItemColor::Unknown);
  EXPECT_EQ(s->Content(), (std::vector<ISlotContent*>{block, chip, paint}));

  // A modifier is listed once however often it is attached; detaching a content that is not the
  // stored one changes nothing.
  s->AttachContent(paint);
  // Attaching the same object again is recognised. Two different modifiers of one kind are both
  // kept, as the hit tests rely on.
  EXPECT_EQ(s->modifiers.size(), 1u);
  auto* otherChip = PutChip({1, 0}, ItemColor::Red);
  s->DetachContent(otherChip);
  EXPECT_EQ(s->chip(), chip);

  // A second chip replaces the reference; the first keeps pointing at the slot.
  s->AttachContent(otherChip);
  EXPECT_EQ(s->chip(), otherChip);
  // AttachContent changes only the slot's side of the link. Assigning through chip(), tested
  // further down, also makes the replaced chip forget its slot.
  EXPECT_EQ(chip->slot.get(), s);
}

TEST_F(SlotTest, RepaintTakesOnlyPaintableColorsAndSkipsUncoloredBlocks) {
  MakeFullBoard(2, 1);
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  // Both colours are turned down without any effect, so the chip must still be Red after each of
  // them.
  for (ItemColor refused : {ItemColor::Uncolored, ItemColor::Universal}) {
    At(0, 0)->Repaint(refused);
    EXPECT_EQ(chip->color(), ItemColor::Red);
  }
  At(0, 0)->Repaint(ItemColor::Blue);
  EXPECT_EQ(chip->color(), ItemColor::Blue);
  // Unknown is not among the refused colours: it replaces the Blue set just before.
  At(0, 0)->Repaint(ItemColor::Unknown);
  EXPECT_EQ(chip->color(), ItemColor::Unknown);

  // Under a block without colour the chip is not painted.
  auto* under = PutChip({1, 0}, ItemColor::Red);
  Put<PlainBlock>("PlainBlock", {1, 0});
  At(1, 0)->Repaint(ItemColor::Green);
  EXPECT_EQ(under->color(), ItemColor::Red);
}

TEST_F(SlotTest, ChipAssignmentMovesTheChipAndKeepsItsWorldPosition) {
  MakeFullBoard(1, 3);
  Slot* top = At(0, 2);
  Slot* bottom = At(0, 0);
  auto* chip = PutChip({0, 2}, ItemColor::Red);
  // Taken before the move, because the assignment gives the chip a new parent and must not make it
  // jump on the screen.
  const engine::Vector3 world = chip->transform()->position();

  // The assignment alone does the whole move: the chip leaves its old slot, points at the new one
  // and hangs under its transform.
  bottom->chip(chip);
  EXPECT_EQ(bottom->chip(), chip);
  EXPECT_EQ(top->chip(), nullptr);
  EXPECT_EQ(chip->slot.get(), bottom);
  EXPECT_EQ(chip->transform()->parent(), bottom->transform());
  EXPECT_EQ(chip->transform()->position(), world);
  // The chip stays at row 2 in the world while its parent is now at row 0, so its local height is
  // two cells. The gravity step judges by this local offset how far a chip still is from its slot.
  EXPECT_NEAR(chip->transform()->localPosition->y, 2 * kOffset, 1e-5f);

  // A chip already there forgets the slot; assigning none lets the chip go.
  auto* other = PutChip({0, 1}, ItemColor::Green);
  bottom->chip(other);
  EXPECT_EQ(chip->slot.get(), nullptr);
  // The second chip came from (0, 1), which has to be empty once the chip has been assigned
  // elsewhere.
  EXPECT_EQ(At(0, 1)->chip(), nullptr);
  bottom->chip(nullptr);
  EXPECT_EQ(bottom->chip(), nullptr);
  EXPECT_EQ(other->slot.get(), nullptr);
}

TEST_F(SlotTest, PressAndUnpressReachTheTopContentOnce) {
  MakeFullBoard(1, 1);
  Slot* s = At(0, 0);
  PutChip({0, 0}, ItemColor::Red);
  s->OnPress();
  EXPECT_TRUE(s->isPressed);
  // Presses are not counted: after two of them a single OnUnpress is enough to release the slot.
  s->OnPress();
  EXPECT_TRUE(s->isPressed);
  s->OnUnpress();
  EXPECT_FALSE(s->isPressed);
}

TEST_F(SlotTest, SerializeWritesPositionAndSingleSlotContents) {
  MakeFullBoard(4, 4);
  PutChip({1, 1}, ItemColor::Blue);
  Put<LayeredBlock>("LayeredBlock", {1, 1});
  // The box is set up at (2, 2) and also covers (3, 3), the slot serialized last.
  Content::Emit<BigBox>("BigBox")->BigSetup(At(2, 2), true);

  pugi::xml_document doc;
  auto xml = doc.append_child("slot");
  At(1, 1)->Serialize(xml);
  EXPECT_STREQ(xml.attribute("position").value(), "(1, 1)");
  // A new LayeredBlock has two layers, and the attribute must hold the layers that are left.
  EXPECT_EQ(xml.child("LayeredBlock").attribute("layer").as_int(), 2);
  EXPECT_EQ(xml.child("SimpleChip").attribute("color").as_int(), int(ItemColor::Blue));
  EXPECT_EQ(std::string(xml.first_child().name()), "LayeredBlock");  // block first, then chip

  // A slot that a big object covers writes its position but not the object. Written by each slot
  // it covers, one box would appear in the document several times.
  auto covered = doc.append_child("slot");
  At(3, 3)->Serialize(covered);
  EXPECT_TRUE(covered.first_child().empty());  // the big box is written with the big objects
}

// --- hits -----------------------------------------------------------------------------------

namespace {
class SlotHitTest : public BoardTest {
 protected:
  // The base is set up first, since the board is built on it. The row of four slots gives a test a
  // fresh cell for each situation.
  void SetUp() override {
    BoardTest::SetUp();
    MakeFullBoard(4, 1);
  }
};
}  // namespace

TEST_F(SlotHitTest, AProtectingModifierTakesTheHitAloneWithoutContext) {
  Slot* s = At(0, 0);
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  auto* paint = Put<Paint>("Paint", {0, 0});
  auto* cover = Put<Cover>("Cover", {0, 0});
  auto context = std::make_shared<HitContext>(HitReason::Matching);

  EXPECT_EQ(s->Hit(context), 3);  // the cover's layer reward
  // One of the cover's two layers is gone, and the chip and the paint below are untouched.
  EXPECT_EQ(cover->layer(), 1);
  ASSERT_EQ(cover->contexts.size(), 1u);
  // The slot was hit with a context but passes null on to the cover, so a protecting modifier
  // cannot count on having one.
  EXPECT_EQ(cover->contexts[0], nullptr);
  EXPECT_FALSE(chip->destroying());
  EXPECT_FALSE(paint->destroying());
}

TEST_F(SlotHitTest, AProtectingModifierOverAnEmptySlotIsNotHit) {
  auto* cover = Put<Cover>("Cover", {0, 0});
  // With neither chip nor block to protect, the cover keeps both layers and the slot returns no
  // points.
  EXPECT_EQ(At(0, 0)->Hit(nullptr), 0);
  EXPECT_EQ(cover->layer(), 2);
  EXPECT_TRUE(cover->contexts.empty());
}

TEST_F(SlotHitTest, ABlockTakesTheHitAloneElseEveryModifierAndTheChip) {
  // Block over chip and modifier: the block alone.
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  auto* paint = Put<Paint>("Paint", {0, 0});
  auto* block = Put<LayeredBlock>("LayeredBlock", {0, 0});
  auto context = std::make_shared<HitContext>(HitReason::BombExplosion);
  // The 5 points are the block's reward for one layer; the chip and the paint add nothing while it
  // is there.
  EXPECT_EQ(At(0, 0)->Hit(context), 5);
  EXPECT_EQ(block->layer(), 1);
  EXPECT_EQ(block->context, context);
  EXPECT_FALSE(chip->destroying());
  EXPECT_FALSE(paint->destroying());

  // No block: every modifier in order, then the chip, summed.
  auto* chip2 = PutChip({1, 0}, ItemColor::Red);
  auto* paint2 = Put<Paint>("Paint", {1, 0});
  auto* paint3 = Put<Paint>("Paint", {1, 0});
  // Each of the two paints gives 7 and the chip 10, so the slot returns 24.
  EXPECT_EQ(At(1, 0)->Hit(context), 7 + 7 + 10);
  EXPECT_TRUE(chip2->destroying());
  EXPECT_TRUE(paint2->destroying());
  EXPECT_TRUE(paint3->destroying());
  EXPECT_EQ(chip2->context, context);

  // A block that is neither layered nor destroyable absorbs the hit and gives nothing.
  auto* chip3 = PutChip({2, 0}, ItemColor::Red);
  auto* plain = Put<PlainBlock>("PlainBlock", {2, 0});
  EXPECT_EQ(At(2, 0)->Hit(context), 0);
  // The block did receive the hit, so the 0 points do not mean that the slot ignored it.
  EXPECT_EQ(plain->hits, 1);
  EXPECT_FALSE(chip3->destroying());
}

TEST_F(SlotHitTest, AnInactiveSlotTakesNothingAndStaysPressed) {
  Slot* s = At(0, 0);
  auto* block = Put<LayeredBlock>("LayeredBlock", {0, 0});
  s->OnPress();
  // Switched off after the press, so that the hit meets a slot that is both pressed and inactive.
  s->isActiveSlot = false;
  EXPECT_EQ(s->Hit(nullptr), 0);
  // An inactive slot turns the hit away before the press is released; on an active one, as below,
  // the hit ends the press.
  EXPECT_TRUE(s->isPressed);
  EXPECT_EQ(block->layer(), 2);
  // Hitting the content directly is refused as well: no layer is lost.
  EXPECT_EQ(block->Hit(nullptr), 0);
  EXPECT_EQ(block->layer(), 2);

  s->isActiveSlot = true;
  // The same slot, active again, gives the block's 5 points and is released by the hit itself,
  // without a call to OnUnpress.
  EXPECT_EQ(s->Hit(nullptr), 5);
  EXPECT_FALSE(s->isPressed);
}

TEST_F(SlotHitTest, HitAndScoreShowsThePointsAtTheSlotInItsColor) {
  // One call of the overlay's score callback, with its arguments in the order they came.
  struct Shown {
    int points;
    engine::Vector3 pos;
    ItemColor color;
    float scale;
  };
  std::vector<Shown> shown;
  // Declared after the list its callback writes to, so it is destroyed first and the callback
  // cannot outlive the list.
  ScopedOverlay feedback;
  feedback.onScore = [&](int p, engine::Vector3 pos, ItemColor c, float k) { shown.push_back({p, pos, c, k}); };
  PutChip({2, 0}, ItemColor::Green);
  At(2, 0)->HitAndScore();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].points, 10);
  EXPECT_EQ(shown[0].pos, At(2, 0)->transform()->position());
  // The hit starts the destruction of the chip, yet the points must still be shown in its Green.
  EXPECT_EQ(shown[0].color, ItemColor::Green);
  EXPECT_EQ(shown[0].scale, 1.f);
}

// --- hit contexts ---------------------------------------------------------------------------

TEST_F(SlotHitTest, HitContextLeavesOutProtectedSlotsAndAnnouncesItself) {
  // The cover lies on an otherwise empty slot, and that is enough to keep the slot out of a group.
  Put<Cover>("Cover", {1, 0});
  std::vector<HitContext*> heard;
  Project::onHitSolution.Add([&](HitContext* c) { heard.push_back(c); });

  auto group = std::make_shared<HitContext>(std::vector<Slot*>{At(0, 0), At(1, 0), At(2, 0)}, HitReason::Matching);
  // Three slots went in and the covered one was dropped; the other two keep their order.
  ASSERT_EQ(group->group.size(), 2u);
  EXPECT_EQ(group->group[0].get(), At(0, 0));
  EXPECT_EQ(group->group[1].get(), At(2, 0));
  EXPECT_EQ(group->reason, HitReason::Matching);

  auto covered = std::make_shared<HitContext>(At(1, 0), HitReason::BombExplosion);
  EXPECT_TRUE(covered->group.empty());  // still announced

  auto quiet = std::make_shared<HitContext>(HitReason::Reaction);
  EXPECT_TRUE(quiet->group.empty());
  // The two contexts built from slots are announced in the order they were made, even the one left
  // with an empty group. The one built from a reason alone is not heard of. The raw pointers can
  // be compared because the shared pointers still hold the contexts.
  EXPECT_EQ(heard, (std::vector<HitContext*>{group.get(), covered.get()}));
}

TEST_F(SlotHitTest, AContentHitTwiceByOneCauseReactsOnce) {
  auto* chip = PutChip({0, 0}, ItemColor::Red);
  int destroyed = 0;
  Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++destroyed; });
  // The slot appears twice in the group (a match and a bomb over the same cell).
  auto context = std::make_shared<HitContext>(std::vector<Slot*>{At(0, 0), At(0, 0)}, HitReason::Matching);
  int points = 0;
  // Both hits carry the same context, and that is how the chip knows they have one cause: the sum
  // is 10 + 0, not 20.
  for (auto& s : context->group) points += s->Hit(context);
  EXPECT_EQ(points, 10);
  // A hit only starts the destruction, so a few frames have to pass before the event is counted
  // and the score is read.
  Frames(4);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(session->Score(), 10);
  (void)chip;
}

// --- gravity step -----------------------------------------------------------------------------

namespace {
// Sets up everything a gravity step needs: a red chip at (0, 1), the free slot (0, 0) below it,
// and physics that grant that slot. Each test then changes only the condition it is about.
class SlotGravityTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeFullBoard(1, 2);
    chip = PutChip({0, 1}, ItemColor::Red);
    // The slot that the physics name as the target when asked; a null answer refuses the step.
    physic.answer = At(0, 0);
  }

 public:
  // The refusal cases are lambdas outside the fixture and cannot reach its protected members, so
  // these public functions hand them what they change.
  LevelRule* Rule() { return rule; }
  SessionInfo* Session() { return session.get(); }
  SimpleChip* Chip() { return chip; }
  FixedPhysic& Physic() { return physic; }
  void PutBlock(int2 at) { Put<PlainBlock>("PlainBlock", at); }

 protected:
  SimpleChip* chip = nullptr;
};
}  // namespace

TEST_F(SlotGravityTest, GrantedStepHandsTheChipToTheTarget) {
  // Cleared first, so that the true found after the step can only come from the step.
  chip->toLand = false;
  EXPECT_TRUE(At(0, 1)->GravityReaction());
  EXPECT_EQ(At(0, 1)->targetSlot.get(), At(0, 0));
  // The chip changes slots within the call itself; no frame has to run for it.
  EXPECT_EQ(At(0, 0)->chip(), chip);
  EXPECT_EQ(At(0, 1)->chip(), nullptr);
  EXPECT_TRUE(chip->toLand);
}

TEST_F(SlotGravityTest, RefusedWhileGravityLockersExist) {
  // The block is only needed as an entry in the lockers. Left on (0, 0) it would occupy the
  // target, and the refusal could then have a second cause.
  auto* locker = Put<LayeredBlock>("LayeredBlock", {0, 0});
  ISlotContent::gravityLockers.emplace_back(locker);
  At(0, 0)->DetachContent(locker);  // it holds gravity from anywhere on the board
  EXPECT_FALSE(At(0, 1)->GravityReaction());
  EXPECT_EQ(At(0, 1)->chip(), chip);
  // Nothing else on the board changes, so the step granted next shows that the list alone was
  // holding the chip.
  ISlotContent::gravityLockers.clear();
  EXPECT_TRUE(At(0, 1)->GravityReaction());
}

namespace {
struct Refusal {
  // Also used as the name of the generated test, so it has to be unique and made of letters,
  // digits or underscores.
  const char* what;
  // A plain function pointer, so the lambdas given for it can capture nothing and have to work
  // through the fixture they receive or through the static board.
  void (*spoil)(SlotGravityTest&);
};
class GravityRefusalTest : public SlotGravityTest, public testing::WithParamInterface<Refusal> {};
}  // namespace

TEST_P(GravityRefusalTest, RefusedUnlessEveryConditionHolds) {
  // The fixture has just built a board on which the step would be granted, so the one condition
  // spoiled here is what causes the refusal.
  GetParam().spoil(*this);
  EXPECT_FALSE(At(0, 1)->GravityReaction());
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, GravityRefusalTest,
    testing::Values(Refusal{"ModeIsNotGravity", [](SlotGravityTest& t) { t.Rule()->mode = PlayingMode::Wait; }},
                    Refusal{"SlotTakesNoPartInGravity",
                            [](SlotGravityTest&) { Slot::HasSlot(0, 1)->SetGravity(false); }},
                    Refusal{"SessionNotPlaying", [](SlotGravityTest& t) { t.Session()->isPlaying = false; }},
                    Refusal{"NoChip", [](SlotGravityTest&) { Slot::HasSlot(0, 1)->chip(nullptr); }},
                    Refusal{"BlockOverTheChip",
                            [](SlotGravityTest& t) {
                              // The block goes on the chip's own slot; the target below stays
                              // free.
                              t.PutBlock({0, 1});
                            }},
                    Refusal{"ChipMoreThanACellAway",
                            [](SlotGravityTest& t) {
                              // Just over the limit of one cell: 1.01 cells are refused, while
                              // exactly one is still accepted by the last test.
                              t.Chip()->transform()->localPosition = {0, 1.01f * BoardTest::kOffset, 0};
                            }},
                    Refusal{"NoGravityDirection", [](SlotGravityTest&) { Slot::HasSlot(0, 1)->ClearFalling(); }},
                    Refusal{"PhysicGrantsNothing", [](SlotGravityTest& t) { t.Physic().answer = nullptr; }}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST_F(SlotGravityTest, AChipExactlyOneCellAwayStillSteps) {
  // A full cell off on both axes at once. In a straight line that is about 1.41 cells, and the
  // step is still granted, so the limit applies to each axis and not to the distance.
  chip->transform()->localPosition = {kOffset, -kOffset, 0};
  EXPECT_TRUE(At(0, 1)->GravityReaction());
}
