#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/IBigObject.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "tests/board/BoardFixture.h"

using namespace board_test;

namespace {
class BigObjectTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    MakeFullBoard(6, 8);
  }
  std::vector<Slot*> Cells(std::initializer_list<int2> at) {
    std::vector<Slot*> out;
    for (int2 p : at) out.push_back(Slot::HasSlot(p));
    return out;
  }
};

// Collects the error lines logged while it lives.
class ErrorLines {
 public:
  ErrorLines() {
    engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) lines.push_back(line);
    });
  }
  ~ErrorLines() { engine::Log::SetSink(nullptr); }
  std::vector<std::string> lines;
};
}  // namespace

TEST_F(BigObjectTest, ATwoByTwoCoversFourSlotsWithItsRootAtTheBottomLeft) {
  auto* box = Content::Emit<BigBox>("BigBox");
  box->BigSetup(At(3, 5), true);
  EXPECT_EQ(box->GetSlots(), Cells({{3, 5}, {4, 5}, {3, 6}, {4, 6}}));
  EXPECT_EQ(box->GetRootSlot(), At(3, 5));
  EXPECT_EQ(box->slot.get(), At(3, 5));
  EXPECT_EQ(box->transform()->parent(), At(3, 5)->transform());
  for (Slot* s : box->GetSlots()) {
    EXPECT_EQ(s->block.get(), box);
    EXPECT_EQ(s->GetCurrentContent(), box);
  }
  EXPECT_EQ(At(5, 5)->block.get(), nullptr);
}

TEST_F(BigObjectTest, HitOnceAtItsRootAndDestroyedAsOne) {
  auto* box = Content::Emit<BigBox>("BigBox");
  box->BigSetup(At(1, 1), true);
  engine::Ref<BigBox> alive(box);
  auto* chip = PutChip({4, 1}, ItemColor::Red);
  int destroyed = 0;
  Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++destroyed; });

  // An explosion over all four cells and a plain cell: the plain cell, then the root once.
  auto targets = BigObjectHelper::ConvertListBigObject(Cells({{1, 1}, {2, 1}, {4, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(targets, Cells({{4, 1}, {1, 1}}));
  int points = 0;
  for (Slot* s : targets) points += s->Hit(nullptr);
  EXPECT_EQ(points, 10 + 100);

  // Hitting a covered cell again while it goes does nothing more.
  EXPECT_EQ(At(2, 2)->Hit(nullptr), 0);
  Frames(4);
  EXPECT_EQ(destroyed, 2);  // the chip and the box, once
  EXPECT_FALSE(alive);
  for (Slot* s : Cells({{1, 1}, {2, 1}, {1, 2}, {2, 2}})) {
    EXPECT_EQ(s->GetCurrentContent(), nullptr);
    EXPECT_EQ(s->color(), ItemColor::Unknown);
  }
  (void)chip;
}

TEST_F(BigObjectTest, HitterSlotsAreTheStraightNeighboursOutsideTheObject) {
  auto* corner = Content::Emit<BigBox>("BigBox");
  corner->BigSetup(At(0, 0), true);
  std::vector<Slot*> hitters;
  for (auto& r : corner->hitterSlots) hitters.push_back(r.get());
  // Only the two open sides, in the order of the cells and of their sides.
  EXPECT_EQ(hitters, Cells({{2, 0}, {0, 2}, {2, 1}, {1, 2}}));

  auto* middle = Content::Emit<BigBox>("BigBox");
  middle->BigSetup(At(2, 4), true);
  EXPECT_EQ(middle->hitterSlots.size(), 8u);
}

TEST_F(BigObjectTest, PlacingAgainDetachesFromEveryOldCell) {
  auto* box = Content::Emit<BigBox>("BigBox");
  box->BigSetup(At(0, 0), true);
  box->BigSetup(At(0, 1), true);
  EXPECT_EQ(box->GetSlots(), Cells({{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(At(0, 0)->block.get(), nullptr);
  EXPECT_EQ(At(1, 0)->block.get(), nullptr);
  EXPECT_EQ(At(1, 1)->block.get(), box);
  EXPECT_EQ(box->GetRootSlot(), At(0, 1));
}

TEST_F(BigObjectTest, APlaceWithoutSlotIsADesignError) {
  ErrorLines errors;
  auto* box = Content::Emit<BigBox>("BigBox");
  box->BigSetup(At(5, 3), true);  // (6, 3) and (6, 4) are off the board
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], BigObjectHelper::kNoSlot);
  // The cells placed before the gap keep the object.
  EXPECT_EQ(box->GetSlots(), Cells({{5, 3}}));
  EXPECT_EQ(At(5, 3)->block.get(), box);
}

namespace {
struct OffCentreBox : BigBox {
  std::vector<int2> Shape() override { return {int2(1, 0), int2(1, 1)}; }
};
}  // namespace

TEST_F(BigObjectTest, AShapeWithoutTheZeroOffsetIsADesignError) {
  ErrorLines errors;
  auto* box = engine::GameObject::Create("off")->AddComponent<OffCentreBox>();
  BigObjectHelper::Setup(At(2, 2), box->slots, box);
  EXPECT_EQ(errors.lines, std::vector<std::string>{BigObjectHelper::kNotCentered});
  EXPECT_EQ(box->GetSlots(), Cells({{3, 2}, {3, 3}}));  // placed all the same
  EXPECT_EQ(box->GetRootSlot(), nullptr);
}

TEST_F(BigObjectTest, ConvertListKeepsPlainCellsAndAddsEachRootOnce) {
  auto* a = Content::Emit<BigBox>("BigBox");
  a->BigSetup(At(0, 0), true);
  auto* b = Content::Emit<BigBox>("BigBox");
  b->BigSetup(At(3, 0), true);
  auto result = BigObjectHelper::ConvertListBigObject(Cells({{4, 1}, {5, 5}, {1, 1}, {0, 0}, {3, 0}, {2, 3}}));
  // b's cell came first, so its root comes first.
  EXPECT_EQ(result, Cells({{5, 5}, {2, 3}, {3, 0}, {0, 0}}));
}
