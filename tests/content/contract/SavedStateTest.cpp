// What each content writes into the saved session: exactly the attributes of the keys it reads.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Chip;
using content_test::ChipContent;
using content_test::Design;
using content_test::Modifier;

// One content and what it should save. The name does double duty: it is the test's name and the
// XML element looked up after saving, so it must match the element's spelling exactly.
struct SavedCase {
  const char* name;
  std::string records;                       // what slot (1, 0) holds
  // Values are text, as XML holds them. An empty map still requires the element itself, only
  // without attributes.
  std::map<std::string, std::string> saved;  // the attributes of its element
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class SavedState : public content_test::ContentTest, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedState, WritesExactlyTheAttributesOfItsKeys) {
  const SavedCase& c = GetParam();
  // Rows are given top first, so S in the second and last row is slot (1, 0).
  Start(Design({"2121", "1S12"}, {{'S', c.records}}));
  pugi::xml_document doc;
  pugi::xml_node slot = doc.append_child("slot");
  Slot::HasSlot(1, 0)->Serialize(slot);
  // The slot can hold a chip as well, as in the Glass and Cloud rows, so the element is picked by
  // name and nothing else is compared.
  pugi::xml_node element = slot.child(c.name);
  // pugi returns a null node for a missing child, and its attribute list is empty; without this
  // stop, the rows expecting no attributes would pass with nothing saved.
  ASSERT_TRUE(element) << "no element named after the content";
  std::map<std::string, std::string> written;
  for (pugi::xml_attribute a : element.attributes()) written[a.name()] = a.value();
  // Comparing whole maps catches an extra attribute as well as a missing or wrong one, whatever
  // order they were written in.
  EXPECT_EQ(written, c.saved);
}

// A key set in the design comes back as text, layer 2 as "2"; rows that set none expect none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedState,
    testing::Values(SavedCase{"GocCay", Block("GocCay", {{"layer", 2}}), {{"layer", "2"}}},
                    SavedCase{"Gato", ChipContent("Gato"), {}},
                    SavedCase{"PuzzleBox", ChipContent("PuzzleBox", {{"layer", 3}}), {{"layer", "3"}}},
                    SavedCase{"StoneChip", ChipContent("StoneChip"), {}},
                    SavedCase{"Glass", Modifier("Glass", {{"layer", 2}}) + Chip(3), {{"layer", "2"}}},
                    SavedCase{"Cloud", Modifier("Cloud", {{"layer", 3}}) + Chip(3), {{"layer", "3"}}},
                    SavedCase{"ColorWoodBox", Block("ColorWoodBox", {{"color", 3}}), {{"color", "3"}}},
                    SavedCase{"ColorTransChip", ChipContent("ColorTransChip"), {}},
                    SavedCase{"NgocTrai", ChipContent("NgocTrai"), {}}, SavedCase{"ChuotChui", Block("ChuotChui"), {}},
                    SavedCase{"LaBan", ChipContent("LaBan", {{"direction", 6}}), {{"direction", "6"}}}),
    [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

}  // namespace
