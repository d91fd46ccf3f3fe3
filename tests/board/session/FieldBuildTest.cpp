// Field construction: slots, contents, big objects, the set-up pass and extensions from a design;
// placing single contents during play; removing the field.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/bigblocks/BigBlock.h"
#include "board/contents/IChip.h"
#include "board/contents/SimpleChip.h"
#include "board/design/ILevelExtension.h"
#include "board/slots/SlotGenerator.h"
#include "board/slots/Wall.h"
#include "tests/board/LevelFixture.h"

using level_test::ChipSlot;
using level_test::DesignText;
using level_test::LevelTest;

namespace {

// A design is read from text or from the shipped resources, Start hands it to the field, and Build
// runs the construction to its end. The tests then look at the slots, contents and extensions that
// came out, or at buildError when it failed. Contents are checked through the shared lists of
// slots and live contents, so a field that was removed or failed must leave those empty as well.
// The last tests use the finished field: removing it twice and adding single contents.
class FieldBuildTest : public LevelTest {
 protected:
  // Null for a missing slot, an empty one and a chip of another kind alike, so a test checks the
  // result before using it.
  static SimpleChip* ChipAt(int x, int y) {
    Slot* s = Slot::HasSlot(x, y);
    return s ? dynamic_cast<SimpleChip*>(s->chip()) : nullptr;
  }
};

}  // namespace

TEST_F(FieldBuildTest, NineByNineDesignGivesEightyOneSlotsInPlace) {
  // The first shipped 9 x 9 design without holes.
  std::shared_ptr<LevelDesign> design;
  for (const std::string& path : ShippedDesigns()) {
    auto d = ReadResource(path);
    // The size alone is not enough: a design can be deep or have holes. 81 slots on 9 x 9 means
    // that every place is filled.
    if (d->fieldSize == int2(9, 9) && !d->deep && d->slots.size() == 81) {
      design = d;
      break;
    }
  }
  ASSERT_TRUE(design) << "no shipped 9x9 design";
  EXPECT_EQ(design->slots.size(), 81u);

  // Deliberately not 1: a position that forgot the scale would otherwise look right.
  project->slot_offset = 0.8f;
  Start(design);
  const int frames = Build();
  // Build returns the number of frames it took, and construction needs at least one.
  EXPECT_GE(frames, 1);
  EXPECT_FALSE(field->buildError);
  ASSERT_EQ(Slot::all.size(), 81u);
  ASSERT_TRUE(field->sceneFolder);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      Slot* s = Slot::HasSlot(x, y);
      ASSERT_NE(s, nullptr) << x << "," << y;
      EXPECT_EQ(s->gameObject()->name, "Slot_" + std::to_string(x) + "x" + std::to_string(y));
      EXPECT_EQ(s->position, int2(x, y));
      const engine::Vector3 p = s->transform()->position();
      // Slots are placed by their centres: column 4 lies at 4.5 x 0.8 = 3.6.
      EXPECT_FLOAT_EQ(p.x, (x + 0.5f) * 0.8f);
      EXPECT_FLOAT_EQ(p.y, (y + 0.5f) * 0.8f);
      // Depth grows with the row, a hundredth of a slot each: row 4 lies at 4 x 0.01 x 0.8 =
      // 0.032. The column plays no part in it.
      EXPECT_FLOAT_EQ(p.z, y * 0.01f * 0.8f);
      EXPECT_EQ(s->transform()->parent(), field->sceneFolder.get());
    }
  // Slots are linked once all exist.
  EXPECT_EQ(Slot::HasSlot(4, 4)->nearSlot.Get(Side::Top).get(), Slot::HasSlot(4, 5));
  EXPECT_EQ(Slot::allActive.size(), 81u);
}

TEST_F(FieldBuildTest, ContentsGetTheirRecordsInTheSetUpPass) {
  // Under the mask "4,2,0" the design's Red, Green and Blue play as Purple, Blue and Red.
  std::string slots =
      ChipSlot(0, 0, 1) + ChipSlot(1, 0, 0) + ChipSlot(2, 0) +
      R"~(<slot position="(0, 1)"><c name="Generator" type="2"><p name="probability_SimpleChip" value="0.5" /></c>)~"
      R"~(<c name="SimpleChip" type="0"><p name="color" value="0" color="2" /></c></slot>)~"
      R"~(<slot position="(1, 1)"><c name="NotAThing" type="0" /></slot>)~";
  // An unregistered name is a design error; without it the design builds.
  EXPECT_THROW(Read(DesignText(3, 2, R"~(mask="4,2,0")~", slots, "", 3)), LevelDesignError);
  // Erases from the start of the bad slot to the end of the text, which works only because that
  // slot is the last one. An empty slot then takes its place.
  slots.erase(slots.find(R"~(<slot position="(1, 1)">)~"));
  slots += R"~(<slot position="(1, 1)" />)~";
  Start(Read(DesignText(3, 2, R"~(mask="4,2,0")~", slots, "", 3)));
  Build();
  ASSERT_FALSE(field->buildError) << *field->buildError;
  ASSERT_NE(ChipAt(0, 0), nullptr);
  EXPECT_EQ(ChipAt(0, 0)->color(), ItemColor::Blue);  // design Green -> Blue
  EXPECT_EQ(ChipAt(0, 0)->itemID, ItemID::Blue_SimpleChip);
  EXPECT_EQ(ChipAt(1, 0)->color(), ItemColor::Purple);  // design Red -> Purple
  EXPECT_EQ(ChipAt(0, 1)->color(), ItemColor::Red);     // design Blue -> Red
  const ItemColor generated = ChipAt(2, 0)->color();
  // The colour left open may be any of the three in the mask, but none outside it.
  EXPECT_TRUE(generated == ItemColor::Purple || generated == ItemColor::Blue || generated == ItemColor::Red);
  EXPECT_EQ(Slot::HasSlot(1, 1)->chip(), nullptr);

  // The generator shares its slot with a chip: it is kept among the modifiers and leaves the
  // chip's place free.
  ASSERT_EQ(Slot::HasSlot(0, 1)->modifiers.size(), 1u);
  auto* generator = dynamic_cast<SlotGenerator*>(Slot::HasSlot(0, 1)->modifiers[0].get());
  ASSERT_NE(generator, nullptr);
  EXPECT_EQ(generator->gameObject()->name, "Generator");
  EXPECT_EQ(generator->slot.get(), Slot::HasSlot(0, 1));
}

TEST_F(FieldBuildTest, BigObjectsAndExtensions) {
  // The four slots under the block, x 1 to 2 and y 0 to 1, are left empty; the other twelve get a
  // chip.
  std::string slots;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      slots += (x >= 1 && x <= 2 && y <= 1)
                   ? "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\" />"
                   : ChipSlot(x, y);
  // The position is the block's lower left slot. From (1, 0) it covers two columns and two rows.
  const std::string extra =
      R"~(<bigObjects><bigObject position="(1, 0)"><c name="BigBlockNHits" type="1" /></bigObject></bigObjects>)~";
  std::string text = DesignText(4, 4, "", slots, R"~(<goal type="CollectionGoal" />)~", 4, extra);
  // The design text holds an empty extensions tag, 14 characters long, which is exchanged for one
  // with a wall. If the tag were not found, replace would throw.
  text.replace(
      text.find("<extensions />"), 14,
      R"~(<extensions><exten type="Wall"><slot coord="(0, 2)"><param name="h" value="1" /></slot></exten></extensions>)~");
  Start(Read(text));
  Build();
  ASSERT_FALSE(field->buildError) << *field->buildError;

  auto blocks = ILiveContent::GetAll<BigBlockNHits>();
  // One object for four slots: the block is not built again for each slot it covers.
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->GetRootSlot(), Slot::HasSlot(1, 0));
  for (int2 p : {int2(1, 0), int2(2, 0), int2(1, 1), int2(2, 1)})
    EXPECT_EQ(Slot::HasSlot(p)->block.get(), blocks[0]) << p.ToString();
  // The slot just left of the block must stay free, which fixes where its area ends.
  EXPECT_FALSE(Slot::HasSlot(0, 0)->block);
  EXPECT_FALSE(SessionInfo::current->IsCompleteTarget());  // the block is still there

  auto walls = ILiveContent::GetAll<Wall>();
  // The extension is a single object that carries the parameters of its slots, here one entry for
  // (0, 2), and not one wall per slot.
  ASSERT_EQ(walls.size(), 1u);
  ASSERT_EQ(walls[0]->info.slotParameters.size(), 1u);
  EXPECT_TRUE(walls[0]->info.Item({0, 2}, false)->Item("h").Bool());
}

TEST_F(FieldBuildTest, ABuildThatFailsLeavesNoField) {
  Start(Read(DesignText(3, 3)));
  // Without a slot template there is nothing to build with.
  Content::main()->cItems.erase(std::remove_if(Content::main()->cItems.begin(), Content::main()->cItems.end(),
                                               [](const Content::Item& i) { return i.item->name == "Slot"; }),
                                Content::main()->cItems.end());
  // The item list has been changed directly, so the content is initialized again to take the
  // missing slot template into account.
  Content::main()->Initialize();
  std::vector<std::string> errors;
  // The sink refers to the local list, so it is taken out again right after the build, before that
  // list goes out of scope.
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  Build();
  engine::Log::SetSink({});
  ASSERT_TRUE(field->buildError);
  EXPECT_EQ(*field->buildError, "The slot template is missing");
  ASSERT_FALSE(errors.empty());
  EXPECT_FALSE(field->sceneFolder);
  EXPECT_TRUE(Slot::all.empty());
  // Contents already marked as destroyed may still be listed at this point, so only those not
  // destroyed count as left over.
  EXPECT_TRUE(ILiveContent::GetAll<ILiveContent>([](ILiveContent* c) { return !c->IsDestroyed(); }).empty());
}

TEST_F(FieldBuildTest, RemovingTheFieldTwiceIsHarmless) {
  Start(Read(DesignText(4, 4)));
  Build();
  ASSERT_EQ(Slot::all.size(), 16u);
  field->RemoveField();
  // One frame is stepped after the removal, and the lists and the folder are checked only then.
  engine::World::Get().Step(1.f / 60.f);
  EXPECT_TRUE(ILiveContent::all().empty());
  EXPECT_EQ(engine::GameObject::Find("SceneFolder"), nullptr);
  // Now there is no folder and no slot left to remove; the call must cope with that.
  field->RemoveField();
  engine::World::Get().Step(1.f / 60.f);
  EXPECT_TRUE(Slot::all.empty());
}

TEST_F(FieldBuildTest, AddPlacesContentDuringPlay) {
  Start(Read(DesignText(3, 3, "",
                        ChipSlot(0, 0, 1) + ChipSlot(1, 0, 1) + ChipSlot(2, 0, 1) + ChipSlot(0, 1, 1) +
                            ChipSlot(1, 1, 1) + ChipSlot(2, 1, 1))));
  Build();
  auto* chipTemplate = Content::GetTemplate<SimpleChip>("SimpleChip");
  // Kept to check its state after the replacement: the old chip is only marked as being destroyed
  // then and can still be asked.
  SimpleChip* old = ChipAt(1, 1);
  ASSERT_EQ(old->color(), ItemColor::Green);

  // An unknown colour takes the colour of the chip it replaces; without a hit the old chip just goes.
  auto* added = dynamic_cast<SimpleChip*>(field->Add(chipTemplate, Slot::HasSlot(1, 1), ItemColor::Unknown, false));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->color(), ItemColor::Green);
  EXPECT_EQ(ChipAt(1, 1), added);
  EXPECT_TRUE(old->destroying());

  // A position without a slot gives null and places nothing; the content is not moved to a nearby
  // slot.
  EXPECT_EQ(field->Add(chipTemplate, int2(7, 7), ItemColor::Red, false), nullptr);  // no slot there

  // Without a slot: one of the active slots whose chip is a plain chip or missing.
  auto* anywhere = field->Add(chipTemplate, nullptr, ItemColor::Red, false);
  ASSERT_NE(anywhere, nullptr);
  EXPECT_EQ(dynamic_cast<SimpleChip*>(anywhere)->color(), ItemColor::Red);
  // The slot is chosen by the field, so the test checks the link from both ends: the chip's slot
  // must hold this very chip.
  EXPECT_EQ(anywhere->slot->chip(), anywhere);

  // A board where every active slot holds a block offers none.
  for (auto& [pos, slot] : Slot::allActive)
    field->Add(Content::GetTemplate<BigBlockNHits>("BigBlockNHits"), slot.get(), ItemColor::Unknown, false);
  // With no slot left to choose the result is null, the same answer as for a position without a
  // slot.
  EXPECT_EQ(field->Add(chipTemplate, nullptr, ItemColor::Red, false), nullptr);
}
