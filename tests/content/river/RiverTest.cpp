// Rivers in real levels: a loaded loop turns one cell per spent move with its boats and one
// splash; an empty or blocked cell, or an open chain, carries nothing; the saved session writes
// the direction by name; validate refuses two rivers pointing at one river.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "content/contract/ContentDesignCheck.h"
#include "content/river/River.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Chip;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;

// The direction numbers as the design writes them.
constexpr int kRight = 0, kTop = 2, kLeft = 4, kBottom = 6;

// The river's record comes first and the rest of the same slot's contents follow it.
std::string RiverOn(int direction, const std::string& below) {
  return Modifier("River", {{"direction", direction}}) + below;
}

// The loop (1, 1) right -> (2, 1) up -> (2, 2) left -> (1, 2) down -> (1, 1), each cell with a
// chip of its own colour; columns 0 and 3 each hold a pair (1 1) to tap that touches nothing of
// the loop.
std::map<char, std::string> Loop(const std::string& a, const std::string& b, const std::string& c,
                                 const std::string& d) {
  // The arguments go by letter, not in the loop's order: a is (1, 1), b is (2, 1), c is (1, 2) and
  // d is (2, 2), while the loop runs a, b, d, c. So the third argument fills the loop's last cell.
  return {{'a', RiverOn(kRight, a)}, {'b', RiverOn(kTop, b)}, {'c', RiverOn(kBottom, c)}, {'d', RiverOn(kLeft, d)}};
}
// The top row comes first, so "1ab1" is y = 1 and the pairs to tap start at (0, 1) and (3, 1),
// above the bottom row.
const std::vector<std::string> kLoopRows = {"1cd1", "1ab1", "2233"};
const int2 kCells[] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};  // in the loop's order

class Rivers : public ContentTest {
 protected:
  // The cell must be a slot of the board, as the result of HasSlot is used unchecked.
  static IChip* ChipAt(int2 at) { return Slot::HasSlot(at)->chip(); }
  static River* RiverAt(int2 at) { return At<River>(at.x, at.y); }
};

TEST_F(Rivers, ALoadedLoopTurnsOneCellPerMoveWithItsBoatsAndOneSplash) {
  engine::SilentAudioBackend& audio = engine::Audio::UseSilentBackend();
  Start(Design(kLoopRows, Loop(Chip(4), Chip(5), Chip(3), Chip(0))));
  std::vector<IChip*> chips;
  std::vector<engine::GameObject*> boats;
  for (int2 at : kCells) {
    chips.push_back(ChipAt(at));
    boats.push_back(RiverAt(at)->boat.get());
    ASSERT_NE(boats.back(), nullptr) << "every river of the template starts with a boat";
  }
  // Drops what was recorded while the level started, so the count below holds only the sounds of
  // the move.
  audio.ClearRecord();

  Tap(0, 1);
  for (int i = 0; i < 4; ++i) {
    // The remainder closes the loop: for i = 3 the next cell is kCells[0], so the chip of (1, 2)
    // must arrive at (1, 1).
    const int2 next = kCells[(i + 1) % 4];
    EXPECT_EQ(ChipAt(next), chips[size_t(i)]) << "the chip of cell " << i << " rode one cell on";
    EXPECT_EQ(RiverAt(next)->boat.get(), boats[size_t(i)]) << "its boat came with it";
    // A zero offset means the ride has ended and the chip sits at the centre of its new cell.
    EXPECT_EQ(ChipAt(next)->transform()->localPosition, engine::Vector3::zero());
  }
  // One splash for the whole loop, not one for each of its four boats.
  EXPECT_EQ(audio.Count("Contents/RiverSplash"), 1);

  // The pair of column 0 is spent, so the second move uses the one in column 3. Positions are
  // still compared with the start: the chip of (2, 2), i = 2, must now be at (1, 1).
  Tap(3, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ChipAt(kCells[(i + 2) % 4]), chips[size_t(i)]) << "two moves, two cells";
}

// A reason to stand still, used as the failure message, and the legend that sets it up on the same
// kLoopRows.
struct Stopped {
  const char* what;
  std::map<char, std::string> legend;
};

class StoppedLoops : public Rivers, public ::testing::WithParamInterface<Stopped> {};

TEST_P(StoppedLoops, CarryNothing) {
  Start(Design(kLoopRows, GetParam().legend));
  std::vector<IChip*> before;
  // A cell without a chip is recorded as null, so the check below also demands that it stays
  // empty.
  for (int2 at : kCells) before.push_back(ChipAt(at));
  Tap(0, 1);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ChipAt(kCells[i]), before[i]) << GetParam().what;
}

// In the first two cases the odd cell is (1, 2), the third argument of Loop. In the open chain
// that cell points left to (0, 2), which has no river, so nothing leads back into (1, 1).
INSTANTIATE_TEST_SUITE_P(Rivers, StoppedLoops,
                         ::testing::Values(Stopped{"one cell without a chip", Loop(Chip(4), Chip(5), "", Chip(0))},
                                           Stopped{"one cell under a block",
                                                   Loop(Chip(4), Chip(5), Block("GocCay", {{"layer", 2}}), Chip(0))},
                                           Stopped{"an open chain",
                                                   {{'a', RiverOn(kRight, Chip(4))},
                                                    {'b', RiverOn(kTop, Chip(5))},
                                                    {'d', RiverOn(kLeft, Chip(0))},
                                                    {'c', RiverOn(kLeft, Chip(3))}}}),
                         [](const ::testing::TestParamInfo<Stopped>& info) {
                           // The descriptions contain spaces, which GoogleTest doesn't allow in
                           // test names, so the index is used.
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(Rivers, TheSavedSessionWritesTheDirectionByName) {
  Start(Design(kLoopRows, Loop(Chip(4), Chip(5), Chip(3), Chip(0))));
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("River");
  RiverAt({1, 1})->Serialize(node);
  EXPECT_STREQ(node.attribute("direction").value(), "Right");
  // A second sibling node, so the check below can't pass on the attribute written by the first
  // river.
  node = doc.append_child("River");
  RiverAt({1, 2})->Serialize(node);
  EXPECT_STREQ(node.attribute("direction").value(), "Bottom");
}

TEST_F(Rivers, ValidateRefusesTwoRiversPointingAtOneRiverNamingBoth) {
  // The lead-in at (0, 1) points right into the loop's (1, 1), as (1, 2) does.
  Start(Design({"1cd1", "eab1", "2233"}, [] {
    // Extends the valid loop by one river. The chip on it is a 1, which keeps the pair in column
    // 0.
    auto legend = Loop(Chip(4), Chip(5), Chip(3), Chip(0));
    legend['e'] = RiverOn(kRight, Chip(1));
    return legend;
  }()));
  const auto notes = ContentDesignCheck::Check(*session().design());
  // Exactly one note, so the loop itself raises none; the assertion also guards the indexing
  // below.
  ASSERT_EQ(notes.size(), 1u);
  // The note must be an error, not a mere warning.
  EXPECT_FALSE(notes[0].warning);
  // Only the coordinates are looked for, both sources and then the shared target, so the message
  // can be reworded freely.
  EXPECT_NE(notes[0].text.find("(0, 1)"), std::string::npos) << notes[0].text;
  EXPECT_NE(notes[0].text.find("(1, 2)"), std::string::npos) << notes[0].text;
  EXPECT_NE(notes[0].text.find("(1, 1)"), std::string::npos) << notes[0].text;
}

}  // namespace
