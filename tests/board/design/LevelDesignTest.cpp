// Level designs: the reader and writer, the header preload, the records and the design errors.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "board/design/LevelAssistant.h"
#include "board/goals/CompleteBonus.h"
#include "board/goals/ILevelGoal.h"
#include "board/session/LevelRule.h"
#include "engine/services/LocalRemoteConfig.h"
#include "support/ServicesUp.h"
#include "tests/board/LevelFixture.h"

using level_test::DesignText;
using level_test::LevelTest;

namespace {

// Checks that a level design survives the trip between XML text and memory, and that what leaves
// the reader can be copied, loaded late or refused. DesignText builds a small valid level as text,
// and the tests pass variations of it to Parse, Preload or the fixture's Read, then look at the
// resulting fields, clone or error. The last test goes one layer up, where LevelAssistant picks a
// folder by a remote setting, keeps a header or a full design, and starts a session. That test
// works on global state: the installed remote config, the selected design and the current session.
class LevelDesignTest : public LevelTest {};

// Reads, writes, reads again: the second design equals the first and writes the same text.
void ExpectRoundTrip(const std::string& text, const std::string& name) {
  // The source text is never compared with the written one, so a design file may be formatted in
  // its own way. Comparing the designs catches a value lost or changed on the way; comparing the
  // two written texts catches a writer whose output still shifts on a second pass.
  SCOPED_TRACE(name);
  auto first = LevelDesign::Parse(text, name);
  const std::string written = first->ToText();
  auto second = LevelDesign::Parse(written, name);
  EXPECT_TRUE(*first == *second) << written;
  EXPECT_EQ(second->ToText(), written);
}

}  // namespace

TEST_F(LevelDesignTest, WritingAndReadingBackGivesAnEqualDesign) {
  // One big object carries a parameter and the other has none, so both the filled and the
  // self-closed form of the content element are covered.
  const std::string bigObjects = R"~(<bigObjects>
      <bigObject position="(1, 1)"><c name="BigBlockNHits" type="1"><p name="layers" value="3" color="100" /></c></bigObject>
      <bigObject position="(4, 0)"><c name="BigBlockNHits" type="1" /></bigObject></bigObjects>)~";
  // Plain slots without content for all 36 cells of the 6 x 6 field, which leaves the cells under
  // the big objects free of chips.
  std::string bigSlots;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y)
      bigSlots += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\" />";
  // Values here are picked to be hard to write back. 123456.75 fits a float exactly, but printing
  // it with the usual six digits would give 123457 and break equality. The escaped text in "left
  // &amp; right" and in the "case1" parameter must be escaped again by the writer. The mask needs
  // its five entries because color is 5, and only three of the six cells of the 3 x 2 field are
  // listed, so a design may leave cells without a slot.
  const std::string everyView = R"~(<level type="MatchClickRule" bonus="BombsBonus" number="17" deep="0" deepHeight="12"
      tazletsizeW="4" tazletsizeH="2" fullFragment="1" maxCreatedFragment="5" beforeSolveMaxFragment="2"
      createdSameFragment="true" color="5" size="(3, 2)" star1="10" star2="20" star3="30" moves="12"
      path="story/a b" physic="Straight" mask="4,100, 2,0,1">
    <parameters>
      <anything name="speed" value="2.5" coord="(3, -4)" color="2">some text</anything>
      <param value="-0.125" />
      <param name="big" value="123456.75" color="101" />
    </parameters>
    <goals>
      <goal type="ColorCollectionGoal"><param name="count" value="2" color="100" /><param name="count_0" value="7" /></goal>
      <goal type="TimerGoal"><param name="timer" value="90" /></goal>
    </goals>
    <extensions>
      <exten type="Wall"><slot coord="(1, 1)"><param name="v" value="1" /></slot><slot coord="(2, 0)" /><level name="note" value="0">left &amp; right</level></exten>
      <exten type="AntiGravitation"><slot coord="(0, 0)"><param name="Top" value="1" /><param name="Left" value="1" /></slot></exten>
    </extensions>
    <slots>
      <slot position="(0, 0)"><c name="Generator" type="2"><p name="probability_SimpleChip" value="0.25" /></c><c name="SimpleChip" type="0"><p name="color" value="0" color="3" /></c></slot>
      <slot position="(1, 0)" />
      <slot position="(2, 1)"><c name="GeneratorExtended" type="2"><p name="case1" value="0">&lt;c name="SimpleChip" type="0" /&gt;</p></c></slot>
    </slots>
  </level>)~";

  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"every view of a parameter", everyView},
      {"plain 9x9", DesignText(9, 9)},
      {"deep level", DesignText(5, 4, R"~(deep="1" deepHeight="20" r_colors="1")~")},
      {"big objects", DesignText(6, 6, "", bigSlots, R"~(<goal type="CollectionGoal" />)~", 4, bigObjects)},
      {"no goals, empty mask", DesignText(4, 4, R"~(mask="")~", "", "")},
  };
  // The name goes into SCOPED_TRACE, so a failure tells which text or shipped file did not
  // survive.
  for (const Case& c : cases) ExpectRoundTrip(c.text, c.name);
  // Every shipped design too.
  for (const std::string& path : ShippedDesigns()) ExpectRoundTrip(*engine::Resources::LoadText(path), path);
}

TEST_F(LevelDesignTest, ReaderTakesTheAttributesAsWritten) {
  struct Case {
    const char* root;
    bool deep, createdSame, randomize;
    std::vector<ItemColor> mask;
  };
  // The mask keeps the order of the text and tolerates spaces: "3, 1,0" becomes Yellow, Green,
  // Red. "True" does not count for the fragment flag because the search for "true" is
  // case-sensitive, while "untrue" does.
  const Case cases[] = {
      {R"~(deep="1" createdSameFragment="true" r_colors="1" mask="3, 1,0")~",
       true,
       true,
       true,
       {ItemColor::Yellow, ItemColor::Green, ItemColor::Red}},
      // Only "1" is true for the flags; the fragment flag is true when the text holds "true".
      {R"~(deep="true" createdSameFragment="untrue" r_colors="yes" mask="")~", false, true, false, {}},
      {R"~(deep="0" createdSameFragment="True")~", false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    auto d = Read(DesignText(4, 4, c.root));
    EXPECT_EQ(d->deep, c.deep);
    EXPECT_EQ(d->createdSameFragment, c.createdSame);
    EXPECT_EQ(d->randomizeColors, c.randomize);
    // The third case names no mask in its attributes, yet the pointer is still dereferenced: a
    // design read without a mask holds an empty list, not null.
    EXPECT_EQ(*d->mask, c.mask);
    EXPECT_EQ(d->chipPhysic, "");
  }

  auto d = Read(DesignText(7, 5));
  EXPECT_EQ(d->type->gameObject()->name, "MatchClickRule");
  EXPECT_EQ(d->bonus->gameObject()->name, "BombsBonus");
  EXPECT_EQ(d->fieldSize, int2(7, 5));
  // 7 columns by 5 rows, a slot for every cell. The text runs through y before x, so the second
  // slot is (0, 1) and the reader must not sort them.
  EXPECT_EQ(d->slots.size(), 35u);
  EXPECT_EQ(d->slots[1].position, int2(0, 1));  // file order
  ASSERT_EQ(d->goals.size(), 1u);
  EXPECT_EQ(d->goals[0].goalTemplate->gameObject()->name, "StarsGoal");
  EXPECT_TRUE(d->IsLoaded());
}

TEST_F(LevelDesignTest, ParameterViews) {
  struct Case {
    float value;
    int asInt;
    bool asBool;
  };
  // Int rounds to the nearest whole number and sends halves to the even side: 2.5 gives 2, 3.5
  // gives 4, -2.5 gives -2. Bool looks at the float itself, so 0.9999 is false even though Int
  // gives 1 for it.
  for (const Case& c : {Case{2.5f, 2, false}, Case{3.5f, 4, false}, Case{-2.5f, -2, false}, Case{1.f, 1, true},
                        Case{0.9999f, 1, false}}) {
    LevelParameter p;
    p.Float = c.value;
    EXPECT_EQ(p.Int(), c.asInt) << c.value;
    EXPECT_EQ(p.Bool(), c.asBool) << c.value;
  }
  // Looking up a name the design does not hold adds an empty parameter and keeps it.
  auto d = Read(DesignText(4, 4));
  // Item returns a reference to the stored parameter, so the SetInt below changes the design and
  // the later lookup sees 4.
  LevelParameter& missing = d->Item("nothing");
  EXPECT_EQ(missing.Float, 0.f);
  // The empty colour is Unknown and not Red, which is the colour a written 0 stands for in a mask.
  EXPECT_EQ(missing.ItemColor, ItemColor::Unknown);
  EXPECT_EQ(missing.Coordinate, int2::zero);
  EXPECT_EQ(missing.Text, "");
  missing.SetInt(4);
  // The design had no parameters of its own, so the single entry comes from the lookup, and
  // writing to it added no other.
  EXPECT_EQ(d->parameters->size(), 1u);
  EXPECT_EQ(d->Item("nothing").Int(), 4);
}

TEST_F(LevelDesignTest, CopiesOfRecords) {
  SlotSettings slot({2, 3});
  slot.content = {SlotContent("A", SlotContent::Type::Chip), SlotContent("B", SlotContent::Type::Chip),
                  SlotContent("M", SlotContent::Type::Modifier), SlotContent("K", SlotContent::Type::Block)};
  // Clone also tidies the content: the modifier moves to the front and only the first chip is
  // kept. A, B, M, K becomes M, A, K, with B dropped.
  SlotSettings copy = slot.Clone();
  ASSERT_EQ(copy.content.size(), 3u);
  EXPECT_EQ(copy.content[0].name, "M");
  EXPECT_EQ(copy.content[1].name, "A");
  EXPECT_EQ(copy.content[2].name, "K");
  // The chip is found by its type and not by its place, since it now sits at index 1 behind the
  // modifier.
  EXPECT_EQ(copy.chip()->name, "A");

  // A session copy shares nothing with the design: whatever the session writes stays in it.
  auto d = Read(DesignText(4, 4, R"~(mask="0,1,2,3")~", "",
                           R"~(<goal type="MergeGoal"><param name="count" value="5" /></goal>)~"));
  // The mask, the parameters and the big objects are reached through a dereference, so a clone
  // that merely passed those pointers on would let the writes below show up in the design. Each
  // write has a matching check on d.
  auto c = d->Clone();
  EXPECT_TRUE(*c == *d);
  c->slots[0].content.clear();
  c->movesCount = 1;
  c->goals[0].Item("count").SetInt(9);
  (*c->mask)[0] = ItemColor::Orange;
  c->Item("absent").SetInt(3);
  c->bigObjects->emplace_back();
  EXPECT_FALSE(d->slots[0].content.empty());
  EXPECT_EQ(d->movesCount, 25);
  EXPECT_EQ(d->goals[0].Item("count").Int(), 5);
  EXPECT_EQ((*d->mask)[0], ItemColor::Red);
  // FindParameter only looks. Asking d->Item("absent") here would add the very parameter that must
  // not be there.
  EXPECT_FALSE(FindParameter(*d->parameters, "absent"));
  EXPECT_TRUE(d->bigObjects->empty());
}

TEST_F(LevelDesignTest, PreloadReadsOnlyTheHeader) {
  const std::string text = DesignText(5, 5);
  auto header = LevelDesign::Preload(text, "ZumbrelLevels/level_3");
  EXPECT_FALSE(header->IsLoaded());
  EXPECT_EQ(header->number, 3);
  EXPECT_EQ(header->thirdStarScore, 300);
  EXPECT_TRUE(header->slots.empty());
  // 40 is what the field holds before the body is loaded; the text says 25, which appears after
  // Load. The moves and the star scores are attributes of the same root element, so the header
  // covers just part of that element.
  EXPECT_EQ(header->movesCount, 40);  // not read yet

  auto full = header->Load();
  EXPECT_TRUE(full->IsLoaded());
  EXPECT_FALSE(header->IsLoaded());  // Load gives a new design
  EXPECT_EQ(full->slots.size(), 25u);
  EXPECT_EQ(full->movesCount, 25);
  // Loading a design that is already full returns the same object, so callers may call Load
  // without checking IsLoaded first.
  EXPECT_EQ(full->Load(), full);

  // A text that starts with a declaration is read whole at once.
  std::vector<std::string> lines;
  // The sink captures the local vector by reference, so it has to be taken out again before the
  // vector goes out of scope; a later log line would otherwise write into a dead object.
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  auto whole = LevelDesign::Preload("<?xml version=\"1.0\"?>\n" + text, "x");
  engine::Log::SetSink({});
  EXPECT_TRUE(whole->IsLoaded());
  EXPECT_EQ(whole->slots.size(), 25u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "This level can't be preloaded!"), lines.end());
}

TEST_F(LevelDesignTest, DesignErrorsNameTheFileThePlaceAndTheFault) {
  const std::string good = DesignText(4, 4);
  // Each case makes one replacement in a valid text: "from" must occur in it, and "message" is a
  // part of the expected error, not all of it.
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
  };
  // Counting in the messages starts at 1, so the only goal is "goal 1". The mask case fails
  // because color 4 asks for four colours while "3, 1" lists two.
  const Case cases[] = {
      {"two slots at one position", "</slots>", R"~(<slot position="(1, 2)" /></slots>)~",
       "level_9: slot (1, 2): a second slot at the same position"},
      {"more colours than the mask", R"~(color="4")~", R"~(color="4" mask="3, 1")~",
       "level_9: color 4: the mask holds only 2 colours"},
      {"more colours than there are", R"~(color="4")~", R"~(color="7")~",
       "level_9: color 7: a level has 1 to 6 chip colours"},
      {"zero star score", R"~(star1="100")~", R"~(star1="0")~",
       "level_9: star scores 0, 200, 300: they must be above 0 and rising"},
      {"star scores out of order", R"~(star2="200")~", R"~(star2="400")~",
       "level_9: star scores 100, 400, 300: they must be above 0 and rising"},
      {"unknown slot content", R"~(<slot position="(2, 1)"><c name="SimpleChip")~",
       R"~(<slot position="(2, 1)"><c name="SimpelChip")~",
       "level_9: slot (2, 1): unknown slot content template \"SimpelChip\""},
      {"unknown goal", R"~(<goal type="StarsGoal" />)~", R"~(<goal type="StarGoal" />)~",
       "level_9: goal 1: unknown goal template \"StarGoal\""},
      {"unknown rule", R"~(type="MatchClickRule")~", R"~(type="SwapRule")~",
       "level_9: level type: unknown level rule template \"SwapRule\""},
      {"a template of the wrong kind", R"~(bonus="BombsBonus")~", R"~(bonus="StarsGoal")~",
       "level_9: level bonus: template \"StarsGoal\" is not a bonus"},
      {"broken XML", "</slots>", "<slot></slots>", "level_9: XML error at line"},
      {"an attribute twice", R"~(moves="25")~", R"~(moves="25" moves="30")~",
       "level_9: XML error at line 1, column 2: the element \"level\" has the attribute \"moves\" twice"},
      {"missing attribute", R"~( moves="25")~", "", "level_9: level: missing attribute \"moves\""},
      {"missing element", "<extensions />", "", "level_9: missing element \"extensions\""},
      {"a number that does not read", R"~(moves="25")~", R"~(moves="2x5")~",
       "level_9: level: \"moves\" is not an integer: \"2x5\""},
      {"a coordinate that does not read", R"~(<slot position="(3, 3)">)~", R"~(<slot position="[3,3]">)~",
       "Can't to parse \"[3,3]\" to int2 format"},
      {"a parameter value that does not read", R"~(<p name="color" value="0" color="100" /></c></slot>)~",
       R"~(<p name="color" value="zero" color="100" /></c></slot>)~", "\"value\" does not read: \"zero\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps the changes from adding up. Only the first match is
    // replaced, which matters for text that repeats in many slots, and the assertion stops a case
    // whose "from" no longer occurs from testing the unchanged design.
    std::string text = good;
    auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    try {
      LevelDesign::Parse(text, "ZumbrelLevels/level_9");
      ADD_FAILURE() << "no error";
    } catch (const LevelDesignError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind with position 0 can only match at the start, so this demands that the message begins
      // with the full path, while the check above accepts its fragment anywhere.
      EXPECT_EQ(std::string(e.what()).rfind("ZumbrelLevels/level_9: ", 0), 0u) << e.what();
    }
  }
}

TEST_F(LevelDesignTest, LoaderChoosesTheLevelSetByTheRemoteSetting) {
  morvi_test::StartAnalytics(nullptr);  // remote settings read as their defaults until the services are up
  auto remote = std::make_unique<engine::services::LocalRemoteConfig>();
  // Taken before the move, because Install receives the ownership. The pointer is for use only
  // while this config stays installed.
  auto* config = remote.get();
  engine::services::RemoteConfig::Install(std::move(remote));
  struct Case {
    const char* value;  // none: the setting is not set
    const char* folder;
  };
  // Only "0" leads to the old folder here. An unset value and one that is not a number both fall
  // back to the same folder as "1".
  for (const Case& c : {Case{nullptr, "ZumbrelLevels"}, Case{"1", "ZumbrelLevels"}, Case{"0", "Levels"},
                        Case{"not a number", "ZumbrelLevels"}}) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    // Clears the value of the previous case; without it the "unset" case would depend on its place
    // in the list.
    config->Reset();
    if (c.value) config->SetActiveValue("use_new_game_design", c.value);
    EXPECT_EQ(LevelAssistant::LevelFolder(), c.folder);
    EXPECT_EQ(LevelAssistant::LevelPath(7), std::string(c.folder) + "/level_7");
    EXPECT_EQ(LevelAssistant::LevelCount(), engine::Resources::CountFiles(c.folder));
  }

  config->Reset();
  // Set before the component exists, since the loader fetches level 1 while it initialises and the
  // folder must be decided by then.
  config->SetActiveValue("use_new_game_design", "0");
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<LevelAssistant>();
  // One frame lets the new component initialise; IsInit and the header are checked after it.
  engine::World::Get().Step(1.f / 60.f);
  EXPECT_TRUE(loader->IsInit);
  ASSERT_TRUE(loader->design);  // level 1's header, for the menus
  EXPECT_FALSE(loader->design->IsLoaded());
  EXPECT_EQ(loader->design->resourcePath, "Levels/level_1");

  // Selecting reads the design in full; a number past the level count loads nothing.
  loader->SelectDesign(2);
  ASSERT_TRUE(LevelDesign::selected);
  EXPECT_TRUE(LevelDesign::selected->IsLoaded());
  EXPECT_EQ(LevelDesign::selected->number, 2);
  // While a design is selected, GetDesign answers with that one even when asked for another
  // number.
  EXPECT_EQ(loader->GetDesign(99), LevelDesign::selected);
  // The seed is random, so only its range can be checked: 9 to 998, both ends included.
  EXPECT_GE(Project::randomSeed, 9);
  EXPECT_LE(Project::randomSeed, 998);
  // One past the last level. The design loaded earlier is dropped too, so the loader does not go
  // on showing a stale level.
  loader->LoadLevel(LevelAssistant::LevelCount() + 1);
  EXPECT_FALSE(loader->design);

  // Starting a level starts its session.
  loader->StartLevel(1);
  // StartLevel works straight after the failed load above, so it does not rely on a design already
  // being in the loader.
  ASSERT_TRUE(SessionInfo::current);
  EXPECT_EQ(SessionInfo::current->level(), 1);
  // The installed config is shared by the whole process, so it is removed here to keep its "0"
  // setting from reaching later tests. The raw config pointer must not be used after this.
  engine::services::RemoteConfig::Install(nullptr);
}
