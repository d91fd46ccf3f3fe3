/*
 * Places a LightningBomb as a ColoredNodeBomb on a small board, steps time and checks what it
 * hits, when it ends and which gravity locks remain. A test builds the board first, then places
 * the bomb, and reads results from shared state: live content counts, the current session and the
 * gravity lock list. Where a check stands between the waits sets the moment at which it must hold.
 */
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/effects/StrikeEffect.h"
#include "tests/rule/bombs/BombFixture.h"

namespace bomb_test {
namespace {

class LightningBombTest : public BombTest {
 protected:
  // The positions of the plain chips of a colour.
  static std::vector<int2> ChipsOf(ItemColor c) {
    // Keeps the order of PlainChips, so two results can be compared directly while the board is
    // unchanged.
    std::vector<int2> out;
    for (int2 p : PlainChips())
      if (Slot::HasSlot(p)->color() == c) out.push_back(p);
    return out;
  }
};

TEST_F(LightningBombTest, StrikesAndThenHitsEveryChipOfItsColorAtOnce) {
  Board(5, 5);
  // Taken from the corner opposite the bomb, so placing the bomb at (0, 0) does not cover the chip
  // that supplies the colour.
  const ItemColor color = ColorAt(4, 4);
  auto* bomb = Place<ColoredNodeBomb>("LightningBomb", 0, 0, color);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->color(), color);
  const auto targets = ChipsOf(color);
  // With a single target, one explosion would not show that the chips are hit together.
  ASSERT_GE(targets.size(), 2u);
  std::vector<int2> others;
  for (int2 p : PlainChips())
    if (!Has(targets, p)) others.push_back(p);
  Seconds(0.5f);

  const int scoreBefore = SessionInfo::current->score;
  bomb->Explode();
  Frames(2);
  EXPECT_GT(ILiveContent::Count<StrikeEffect>(), 0);
  // Nothing is hit while the strikes fly; gravity is held.
  Seconds(0.5f);
  EXPECT_EQ(ChipsOf(color), targets);
  EXPECT_FALSE(ISlotContent::gravityLockers.empty());
  // The wait grows with the number of targets: 5 of them give 1.5 + 0.3 = 1.8 s.
  Seconds(1.5f + 0.06f * float(targets.size()));

  auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  EXPECT_EQ(Sorted(explosions[0].group), Sorted(targets));
  EXPECT_TRUE(ChipsOf(color).empty());
  for (int2 p : others) EXPECT_TRUE(Has(PlainChips(), p)) << p.x << "," << p.y;
  // A flat 1000 plus 10 for each target, so 5 targets add 1050.
  EXPECT_EQ(SessionInfo::current->score - scoreBefore, 1000 + 10 * int(targets.size()));
  Seconds(1.f);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  EXPECT_EQ(ILiveContent::Count<ColoredNodeBomb>(), 0);
}

TEST_F(LightningBombTest, WithoutTargetsItEndsAfterASecondAndHitsNothing) {
  // Two colours on the board, the bomb of a colour that is not there.
  std::string slots;
  // A checkerboard: (0, 0) gets design colour 0 and (1, 0) gets 1, so those two slots sample both
  // colours.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) slots += level_test::ChipSlot(x, y, (x + y) % 2);
  Board(3, 3, slots);
  const ItemColor present1 = ColorAt(0, 0), present2 = ColorAt(1, 0);
  ItemColor absent = ItemColor::Red;
  for (ItemColor c : ItemColorUtils::physiscalColors)
    if (c != present1 && c != present2) absent = c;
  auto* bomb = Place<ColoredNodeBomb>("LightningBomb", 1, 1, absent);
  Seconds(0.5f);
  const auto before = PlainChips();
  bomb->Explode();
  // Together the two waits place the end between 0.9 and 1.3 s after Explode.
  Seconds(0.9f);
  EXPECT_EQ(ILiveContent::Count<ColoredNodeBomb>(), 1);
  Seconds(0.4f);
  EXPECT_EQ(ILiveContent::Count<ColoredNodeBomb>(), 0);
  EXPECT_EQ(PlainChips(), before);
  EXPECT_EQ(ILiveContent::Count<StrikeEffect>(), 0);
}

TEST_F(LightningBombTest, ItsEndReleasesOnlyItsOwnGravityLocks) {
  Board(4, 4);
  auto* bomb = Place<ColoredNodeBomb>("LightningBomb", 0, 0, ColorAt(3, 3));
  Seconds(0.5f);
  // Another explosion is holding the board.
  auto* other = engine::GameObject::Create("OtherExplosion")->AddComponent<ILiveContent>();
  // Added before Explode, so the foreign lock is already in the list when the bomb runs and ends.
  ISlotContent::gravityLockers.emplace_back(other);
  bomb->Explode();
  Seconds(3.f);
  EXPECT_EQ(ILiveContent::Count<ColoredNodeBomb>(), 0);
  ASSERT_EQ(ISlotContent::gravityLockers.size(), 1u);
  EXPECT_EQ(ISlotContent::gravityLockers[0].get(), other);
}

TEST_F(LightningBombTest, PlacedWithoutAColorTakesOneOfTheLevel) {
  Board(3, 3);
  auto* bomb = Place<ColoredNodeBomb>("LightningBomb", 1, 1, ItemColor::Unknown);
  ASSERT_NE(bomb, nullptr);
  // Placed over a chip, it takes that chip's colour; placed over nothing it draws one.
  EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(bomb->color()));
  bool ofTheLevel = false;
  // Compares with the mapped colour, not the design colour that is the key.
  for (const auto& [from, to] : SessionInfo::current->colorMask) ofTheLevel |= to == bomb->color();
  EXPECT_TRUE(ofTheLevel);
  Seconds(0.3f);
  ASSERT_TRUE(bomb->anim.IsPresent());
  EXPECT_TRUE(bomb->anim->IsInit);
  EXPECT_EQ(bomb->anim->skeleton->skinName(), LightningBombAnim::SkinOf(bomb->color()));
}

}  // namespace
}  // namespace bomb_test
