// The session's text is written straight for the slots of plain chips and generators and printed
// from the document for the rest: on real boards it must be, byte for byte, the document that
// SessionInfo::Serialize builds, printed whole, whatever changed since the last save and by
// whatever path.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "board/contents/SimpleChip.h"
#include "board/design/ILevelExtension.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"
#include "support/TextDiff.h"

namespace {

// The session's document printed whole, as the save always wrote it.
std::string DocumentText(const SessionInfo& session) {
  pugi::xml_document doc;
  session.Serialize(doc);
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  doc.save(writer, "  ", pugi::format_default | pugi::format_no_declaration);
  return writer.text;
}

// The children of an element printed at depth 1, as the session's text has an element's own.
std::string ChildrenText(pugi::xml_node e) {
  struct Writer : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  for (pugi::xml_node child : e.children())
    child.print(writer, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_auto, 1);
  return writer.text;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  return morvi_test::FirstDifference(a, b, "written:  ", "document: ");
}

class SessionText : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("session-text") + "/prefs.db");
  }
  void TearDown() override {
    scene.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }

  bool Start(const std::string& set, int level, unsigned seed) {
    scene.reset();
    GameSceneLevel::ResetWorld();
    SeedRandomStreams(seed);
    scene = std::make_unique<GameSceneLevel>();
    if (!scene->ok() || !scene->StartLevel(level, set)) return false;
    return Settle();
  }
  // A design once shipped as Levels 142, kept in tests/fixtures/sessions: a board with a bit of
  // everything that does not move with the road.
  bool StartKept(const std::string& fixture, unsigned seed) {
    std::ifstream in(std::string(MORVI_FIXTURES) + "/sessions/" + fixture, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    scene.reset();
    GameSceneLevel::ResetWorld();
    SeedRandomStreams(seed);
    scene = std::make_unique<GameSceneLevel>();
    if (text.str().empty() || !scene->ok() || !scene->StartText(text.str(), "Levels/level_142")) return false;
    return Settle();
  }
  bool Settle() {
    for (int i = 0; i < 3000 && !scene->ReadyForTap(); ++i) scene->Step();
    return scene->ReadyForTap();
  }
  bool GreedyTap() {
    const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
    if (!at || !scene->Tap(*at)) return false;
    for (int i = 0; i < 3 && scene->ReadyForTap(); ++i) scene->Step();
    return Settle();
  }
  // The written text is the document's; the text for the caller's further checks.
  std::string ExpectDocumentText(const std::string& what) {
    const std::string text = scene->session()->ToXml();
    const std::string document = DocumentText(*scene->session());
    EXPECT_TRUE(text == document) << what << ": " << FirstDifference(text, document);
    return text;
  }

  // The first slot with a live generator on it.
  static SlotGenerator* FirstGenerator() {
    for (const auto& [position, slot] : Slot::all)
      if (slot)
        for (ISlotContent* content : slot->Content())
          if (auto* generator = dynamic_cast<SlotGenerator*>(content)) return generator;
    return nullptr;
  }

  std::unique_ptr<GameSceneLevel> scene;
};

// Every shipped level, settled at its start and after two taps: every kind of content the game
// ships, on the straight path or through the document, and the boards the taps leave.
TEST_F(SessionText, EveryShippedLevelIsWrittenAsItsDocument) {
  for (const char* set : {"Levels", "Zumbrel"})
    for (int level = 1; level <= 150; ++level) {
      const std::string name = fmt::format("{} {}", set, level);
      if (!Start(set, level, 1)) {
        ADD_FAILURE() << name << " did not start";
        continue;
      }
      ExpectDocumentText(name + " at its start");
      for (int tap = 1; tap <= 2 && GreedyTap(); ++tap) ExpectDocumentText(fmt::format("{} after tap {}", name, tap));
    }
}

// What changes between taps by another path than a tap reaches the next text: a generator's
// chance (written with two decimals as fmt's "{:.2f}" wrote it, ties and signs included), a
// condition, a chip's colour.
TEST_F(SessionText, ChangesBetweenTapsReachTheNextText) {
  ASSERT_TRUE(StartKept("levels-142.xml", 2));
  SlotGenerator* generator = FirstGenerator();
  ASSERT_TRUE(generator && generator->slot);
  ASSERT_FALSE(SlotGenerator::probabilityTemplates.empty());
  auto& [kind, chance] = SlotGenerator::probabilityTemplates.front();
  ASSERT_TRUE(kind);
  const int2 at = generator->slot->position;
  const std::string key = "probability_" + kind->gameObject()->name;
  auto writtenAt = [&](const std::string& text, const std::string& element) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str()));
    for (pugi::xml_node slot : doc.child("session").child("slots").children("slot"))
      if (slot.attribute("position").value() == at.ToString())
        return std::string(
            slot.child(generator->gameObject()->name.c_str()).child(element.c_str()).attribute("value").value());
    return std::string("no slot");
  };

  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float value : {0.f, -0.f, 1.f, 0.125f, 0.375f, 0.005f, 0.015f, 0.1f, 0.335f, 0.995f, 0.9949f, 1e-7f, nan}) {
    chance->mask[at] = value;
    const std::string text = ExpectDocumentText(fmt::format("chance {}", value));
    EXPECT_EQ(writtenAt(text, key), fmt::format("{:.2f}", value)) << value;
  }
  // Through the setter, which keeps a chance within [0, 1].
  chance->SetProbabilityMask(at, 0.625f);
  EXPECT_EQ(writtenAt(ExpectDocumentText("chance set to 0.625"), key), "0.62");

  if (!SlotGenerator::conditionTemplates.empty()) {
    auto& [conditionKind, condition] = SlotGenerator::conditionTemplates.front();
    const std::string conditionKey = "condition_" + conditionKind->gameObject()->name;
    condition->SetConditionMask(at, true);
    EXPECT_EQ(writtenAt(ExpectDocumentText("condition on"), conditionKey), "1");
    condition->SetConditionMask(at, false);
    EXPECT_EQ(writtenAt(ExpectDocumentText("condition off"), conditionKey), "0");
  }

  auto* chip = dynamic_cast<SimpleChip*>(generator->slot->chip());
  ASSERT_TRUE(chip);
  const ItemColor other = chip->_color == ItemColor::Red ? ItemColor::Green : ItemColor::Red;
  chip->color(other);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(ExpectDocumentText("chip recoloured").c_str()));
  bool found = false;
  for (pugi::xml_node slot : doc.child("session").child("slots").children("slot"))
    if (slot.attribute("position").value() == at.ToString()) {
      found = true;
      EXPECT_EQ(slot.child(chip->gameObject()->name.c_str()).attribute("color").as_int(), static_cast<int>(other));
    }
  EXPECT_TRUE(found);
}

// Contents without a name, whose element the document names in its own way, are written as the
// document has them.
TEST_F(SessionText, NamelessContentsAreWrittenAsTheDocumentHasThem) {
  ASSERT_TRUE(StartKept("levels-142.xml", 2));
  SimpleChip* chip = nullptr;
  for (const auto& [position, slot] : Slot::all)
    if (slot && slot->Content().size() == 1 && (chip = dynamic_cast<SimpleChip*>(slot->chip()))) break;
  ASSERT_TRUE(chip);
  const std::string name = chip->gameObject()->name;
  chip->gameObject()->name.clear();
  ExpectDocumentText("a nameless chip alone on its slot");
  chip->gameObject()->name = name;
  SlotGenerator* generator = FirstGenerator();
  ASSERT_TRUE(generator);
  generator->gameObject()->name.clear();
  ExpectDocumentText("a nameless generator");
}

// The extensions' records, whatever is in them: parameters with and without names, coordinates
// and texts, numbers of every form, names the document escapes, slots without parameters.
TEST_F(SessionText, ExtensionsAreWrittenAsTheDocumentHasThem) {
  ASSERT_TRUE(StartKept("levels-142.xml", 2));
  const std::vector<ILevelExtension*> extensions = ILiveContent::GetAll<ILevelExtension>();
  ASSERT_FALSE(extensions.empty());
  ExpectDocumentText("as the level set them up");
  LevelExtensionInfo& info = extensions.front()->info;

  SlotExtension& bare = info.slotParameters.emplace_back(int2(-3, 12));
  ExpectDocumentText("a slot without parameters");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float value : {0.f, -0.f, 0.1f, 1e20f, 3.5e-9f, -2.f, nan, std::numeric_limits<float>::infinity()}) {
    LevelParameter& p = bare.Item("value");
    p.Float = value;
    ExpectDocumentText(fmt::format("a value {}", value));
  }
  LevelParameter& unnamed = bare.parameters.emplace_back();
  unnamed.Coordinate = int2(4, -1);
  unnamed.ItemColor = ItemColor::Blue;
  ExpectDocumentText("a parameter without a name, with a coordinate");
  info.levelParameters.emplace_back("level_count").SetInt(7);
  ExpectDocumentText("a level parameter");

  // What the document escapes or writes as text goes through the document.
  for (const char* name : {"a&b", "say \"hi\"", "<tag>", "tab\there", "déjà"}) {
    bare.Item("value").name = name;
    ExpectDocumentText(fmt::format("a parameter named {}", name));
  }
  bare.Item("plain").Text = "a < b & c";
  ExpectDocumentText("a parameter with a text");
  info.levelParameters.clear();
  info.slotParameters.clear();
  ExpectDocumentText("an empty record");
  extensions.front()->gameObject()->name.clear();
  ExpectDocumentText("a nameless extension");
}

// Every extension the game registers writes in SerializeText what its Serialize writes: one that
// writes more in Serialize and not there is caught here, used by a shipped level or not.
TEST_F(SessionText, EveryExtensionWritesAsItsSerialize) {
  ASSERT_TRUE(StartKept("levels-142.xml", 2));
  const std::vector<ILevelExtension*> templates = Content::GetTemplateList<ILevelExtension>();
  ASSERT_FALSE(templates.empty());
  for (ILevelExtension* extension : templates) {
    const LevelExtensionInfo kept = extension->info;
    extension->info.slotParameters.emplace_back(int2(1, 2)).Item("Top").SetBool(true);
    extension->info.slotParameters.emplace_back(int2(0, 0));
    extension->info.levelParameters.emplace_back("speed").Float = 0.25f;

    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    extension->Serialize(e);
    std::string text;
    EXPECT_TRUE(extension->SerializeText(text, "  ")) << extension->gameObject()->name;
    EXPECT_EQ(text, ChildrenText(e)) << extension->gameObject()->name;
    extension->info = kept;
  }
}

// Every content the game registers that writes its element straight writes what its Serialize
// writes: one that writes more in Serialize and not there is caught here, used by a shipped level
// or not. The plain chip and the bombs do, the generator is checked on the boards above.
TEST_F(SessionText, EveryContentWritesAsItsSerialize) {
  ASSERT_TRUE(StartKept("levels-142.xml", 2));
  const std::vector<ISlotContent*> templates = Content::GetTemplateList<ISlotContent>();
  ASSERT_FALSE(templates.empty());
  std::set<std::string> straight;
  for (ISlotContent* content : templates) {
    const std::string& name = content->gameObject()->name;
    std::string text;
    if (!content->SerializeText(text, "  ")) {
      EXPECT_EQ(text, "") << name;
      continue;
    }
    straight.insert(name);
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("e");
    content->Serialize(e.append_child(name.c_str()));
    EXPECT_EQ(text, ChildrenText(e)) << name;
  }
  for (const char* name : {"SimpleChip", "GrayBomb", "CrossGrayBomb"}) EXPECT_TRUE(straight.count(name)) << name;
}

}  // namespace
