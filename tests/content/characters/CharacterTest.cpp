// Characters and flags in real levels: a flag collects a character on a straight neighbour slot
// (500 points) and hands it its slot, never one diagonal to it; bombs leave both alone; the path
// stepping walks a character down its path as the slots before it empty, up to its flag.
#include <gtest/gtest.h>

#include "content/characters/CharacterChipBase.h"
#include "content/characters/CharacterMovePath.h"
#include "content/characters/DestinationFlag.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;

class Characters : public ContentTest {};

struct Beside {
  const char* what;
  std::vector<std::string> rows;  // F the flag at (0, 0), G the character
  bool collected;
};

class FlagAndCharacter : public Characters, public ::testing::WithParamInterface<Beside> {};

TEST_P(FlagAndCharacter, TheFlagCollectsOnlyAStraightNeighbour) {
  const Beside& c = GetParam();
  Start(Design(c.rows, {{'F', Block("DestinationFlag")}, {'G', ChipContent("CharacterGau")}}));
  Frames(30);
  CharacterChipBase* gau = ILiveContent::GetAll<CharacterChipBase>().front();
  if (c.collected) {
    EXPECT_EQ(Live<DestinationFlag>(), 0) << c.what;
    EXPECT_EQ(Slot::HasSlot(0, 0)->chip(), gau) << "the character holds the flag's slot";
    EXPECT_EQ(Slot::HasSlot(0, 0)->block.get(), nullptr);
    EXPECT_EQ(session().score, 500);
  } else {
    EXPECT_EQ(Live<DestinationFlag>(), 1) << c.what;
    EXPECT_EQ(session().score, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, FlagAndCharacter,
                         ::testing::Values(Beside{"above", {"G23", "F41"}, true},
                                           Beside{"diagonal", {"2G3", "F41"}, false}),
                         [](const ::testing::TestParamInfo<Beside>& info) { return std::string(info.param.what); });

TEST_F(Characters, BombsLeaveTheFlagAndTheCharacterAlone) {
  Start(Design({"1G3", "F41"}, {{'F', Block("DestinationFlag")}, {'G', ChipContent("CharacterHeo")}}));
  for (int2 at : {int2(0, 0), int2(1, 1)}) {
    Slot* s = Slot::HasSlot(at);
    s->HitAndScore(std::make_shared<HitContext>(s, HitReason::BombExplosion));
  }
  Frames(30);
  EXPECT_EQ(Live<DestinationFlag>(), 1);
  EXPECT_NE(At<CharacterHeo>(1, 1), nullptr);
  EXPECT_EQ(ShownAt(0, 0), std::vector<int>{0});
}

TEST_F(Characters, TheCharacterWalksItsPathAsTheSlotsBeforeItEmptyUpToTheFlag) {
  // The path runs down column 0 from the character at (0, 3) to the flag at (0, 0); nothing
  // refills column 0 above the character.
  std::string design =
      Design({"G3", "11", "22", "F3"}, {{'F', Block("DestinationFlag")}, {'G', ChipContent("CharacterGau")}});
  std::string path = "<extensions><exten type=\"CharacterMovePath\">";
  for (int y : {3, 2, 1})
    path += "<slot coord=\"(0, " + std::to_string(y) + ")\"><param name=\"Bottom\" value=\"1\" color=\"100\" /></slot>";
  path += "</exten></extensions>";
  design.replace(design.find("<extensions />"), 14, path);
  Start(design);
  CharacterChipBase* gau = At<CharacterChipBase>(0, 3);
  ASSERT_NE(gau, nullptr);

  Tap(0, 2);
  EXPECT_EQ(gau->slot.get(), Slot::HasSlot(0, 2)) << "one step into the emptied slot, none into the full one below";
  EXPECT_EQ(Live<DestinationFlag>(), 1);
  Tap(0, 1);
  Frames(30);
  EXPECT_EQ(Live<DestinationFlag>(), 0) << "the flag collected the character beside it";
  EXPECT_EQ(gau->slot.get(), Slot::HasSlot(0, 0)) << "and handed it its slot";
  EXPECT_EQ(gau->transform()->localPosition, engine::Vector3::zero());
}

}  // namespace
