// Teleports in real levels: a chip that has come to rest on a teleport goes to the empty target;
// a chip pinned by a web stays; a teleport whose target is no slot goes when the board is built,
// and validate refuses its design.
#include <gtest/gtest.h>

#include "board/contents/ISlotModifier.h"
#include "content/contract/ContentDesignCheck.h"
#include "content/river/Teleport.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Chip;
using content_test::ContentTest;
using content_test::Design;

std::string TeleportTo(int2 target) {
  return "<c name=\"Teleport\" type=\"2\"><p name=\"target\" value=\"0\" color=\"100\" coord=\"" + target.ToString() +
         "\" /></c>";
}

// A web that pins its slot's chip (the falling block of a cover), put on a slot by the test.
class TestWeb : public ISlotModifier, public IBlockFalling {
 public:
  void BlockFalling() override {}
  void ReleaseFalling() override {}
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

class Teleports : public ContentTest {};

TEST_F(Teleports, SendASettledChipToTheEmptyTarget) {
  // The teleport at (0, 1) sends to (1, 0). Tapping (1, 0) takes the three 2s (the target's
  // column and the chip on the teleport); the 3 above then falls onto the teleport.
  Start(Design({"3 ", "t2", "12"}, {{'t', TeleportTo({1, 0}) + Chip(2)}}));
  engine::Ref<IChip> faller = Slot::HasSlot(0, 2)->chip();
  Slot* teleport = Slot::HasSlot(0, 1);
  Slot* target = Slot::HasSlot(1, 0);
  ASSERT_NE(At<Teleport>(0, 1), nullptr);
  ASSERT_NE(At<Teleport>(0, 1)->exit.get(), nullptr);
  EXPECT_EQ(At<Teleport>(0, 1)->exit->transform()->parent(), target->transform()) << "the exit marks the target";

  bool wasSettled = false, moved = false;
  const bool waited = TapWhile({1, 0}, [&] {
    if (moved || !faller.IsPresent()) return;
    if (faller->slot.get() == target) {
      moved = true;
      return;
    }
    const engine::Vector3 off = faller->transform()->position() - teleport->transform()->position();
    wasSettled = faller->slot.get() == teleport && off.magnitude() < 0.05f;
  });
  ASSERT_TRUE(waited);
  EXPECT_TRUE(moved) << "the chip went to the target";
  EXPECT_TRUE(wasSettled) << "only after it had come to rest on the teleport";
  EXPECT_EQ(target->chip(), faller.get());
  EXPECT_EQ(faller->transform()->localPosition, engine::Vector3::zero());
  EXPECT_EQ(teleport->chip(), nullptr);
}

class WebbedOrNot : public Teleports, public ::testing::WithParamInterface<bool> {};

TEST_P(WebbedOrNot, AWebbedChipStays) {
  // Tapping (1, 0) empties the target's column; the 4 on the teleport goes there unless a web
  // pins it. The pair in column 2 keeps a move on the board, so nothing is shuffled.
  Start(Design({"3 5", "t25", "12 "}, {{'t', TeleportTo({1, 0}) + Chip(4)}}));
  Slot* teleport = Slot::HasSlot(0, 1);
  IChip* chip = teleport->chip();
  if (GetParam()) {
    engine::GameObject* web = engine::GameObject::Create("Web", teleport->transform());
    teleport->AttachContent(web->AddComponent<TestWeb>());
  }
  Tap(1, 0);
  EXPECT_EQ(Slot::HasSlot(GetParam() ? 0 : 1, GetParam() ? 1 : 0)->chip(), chip)
      << "the chip is at " << (chip->slot ? chip->slot->position.ToString() : "none");
}

INSTANTIATE_TEST_SUITE_P(Teleports, WebbedOrNot, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Webbed" : "Free"; });

TEST_F(Teleports, ATeleportWhoseTargetIsNoSlotGoesWhenTheBoardIsBuilt) {
  Start(Design({"12", "t2", "12"}, {{'t', TeleportTo({5, 5}) + Chip(4)}}));
  EXPECT_EQ(ILiveContent::Count<Teleport>(), 0);
  EXPECT_FALSE(Slot::HasSlot(0, 1)->CheckModifier([](ISlotModifier* m) { return dynamic_cast<Teleport*>(m); }));
  const auto notes = ContentDesignCheck::Check(*session().design());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].text.find("(5, 5)"), std::string::npos) << notes[0].text;
}

}  // namespace
