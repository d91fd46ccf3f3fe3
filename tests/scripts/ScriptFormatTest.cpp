// The script document: which elements become actions, how every value encoding reads, and that
// what the writer writes reads back the same.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "scripts/actions/ScriptValues.h"
#include "scripts/actions/kit/ActionAddBomb.h"
#include "scripts/actions/kit/ActionDelay.h"
#include "scripts/actions/kit/ActionHighlightSlots.h"
#include "scripts/actions/kit/ActionLimitInteraction.h"
#include "scripts/actions/kit/ActionSay.h"
#include "scripts/actions/kit/ActionSettings.h"
#include "scripts/actions/waiting/ActionWaitClickSlots.h"
#include "scripts/actions/waiting/ActionWaitNextMove.h"
#include "scripts/dialogue/Dialogue.h"

namespace {

// Checks the script document on its own, with no level running. Text goes through Dialogue::Read
// to become a list of actions, or through Dialogue::Check to become a list of problems. Single
// values are tried on hand-built pugixml elements, and a round trip sends actions through
// ActionInfo::ToXML and ActionInfo::Parse. The Read helper turns a document that cannot be parsed
// into a failed expectation and an empty list, so callers check the size before they look at
// elements.
Dialogue::Actions Read(const std::string& text) {
  auto list = Dialogue::Read(text, nullptr);
  EXPECT_TRUE(list.has_value()) << text;
  return list ? std::move(*list) : Dialogue::Actions{};
}

// Gives null both for an index past the end and for an action of another type, so one ASSERT_TRUE
// on the result covers both before it is dereferenced.
template <class T>
T* As(const Dialogue::Actions& list, size_t i) {
  return i < list.size() ? dynamic_cast<T*>(list[i].get()) : nullptr;
}

TEST(ScriptFormat, ElementsReadInOrderAndUnknownOrUnreadableOnesAreDropped) {
  // The names are matched with their case: the lower-case actionsay is dropped, as are the loose
  // text and the XML comment, which leaves the delay at index 0 and the ActionSay at index 1.
  const auto list = Read(
      "<script><ActionDelay>0.5</ActionDelay><actionsay text='x'/>text<!-- note --><ActionSay "
      "text='Tutorial/Tap_Group'/></script>");
  ASSERT_EQ(list.size(), 2u);
  ASSERT_TRUE(As<ActionDelay>(list, 0));
  EXPECT_FLOAT_EQ(As<ActionDelay>(list, 0)->duration, 0.5f);
  ASSERT_TRUE(As<ActionSay>(list, 1));
  EXPECT_EQ(As<ActionSay>(list, 1)->text, "Tutorial/Tap_Group");

  // A namespace prefix is not part of the name; the root's own name does not matter.
  EXPECT_EQ(Read("<any xmlns:t='urn:x'><t:ActionDelay>2</t:ActionDelay></any>").size(), 1u);
}

TEST(ScriptFormat, EachEncodingReadsOrDropsItsElement) {
  struct Case {
    const char* element;
    bool kept;
  };
  // One bad entry costs the whole element, not just that entry: a trailing or doubled semicolon
  // drops the step although (1, 2) itself reads. Words around a pair do no harm, and negative
  // coordinates are read.
  const Case cases[] = {
      {"<ActionWaitNextMove slots='(1, 2);(3,4)'/>", true},
      {"<ActionWaitNextMove slots='(1, 2);'/>", false},
      {"<ActionWaitNextMove slots='(1, 2);;(3, 4)'/>", false},
      {"<ActionWaitNextMove slots=''/>", false},
      {"<ActionWaitNextMove slots='(1; 2)'/>", false},
      {"<ActionWaitNextMove slots='at (-1, 2) here'/>", true},
      {"<ActionDelay>1.5</ActionDelay>", true},
      {"<ActionDelay>1,5</ActionDelay>", false},
      {"<ActionDelay/>", false},
      {"<ActionWaitClickSlots slots='(0, 0)'/>", false},  // focusType is required
      {"<ActionWaitClickSlots slots='(0, 0)' focusType='SimpleChip'/>", true},
  };
  // Each element stands alone in its own root, so the list size is 1 when it was kept and 0 when
  // it was dropped.
  for (const Case& c : cases)
    EXPECT_EQ(Read(std::string("<s>") + c.element + "</s>").size(), c.kept ? 1u : 0u) << c.element;

  // The truth word of clickToHidePanel: true or false in any case, nothing else.
  struct Truth {
    const char* value;
    int read;  // 1 true, 0 false, -1 unreadable
  };
  // Spaces around the word are accepted, but the digits are not, unlike the 0 and 1 of the action
  // flags.
  for (const Truth& t : {Truth{" True ", 1}, Truth{"FALSE", 0}, Truth{"1", -1}, Truth{"0", -1}, Truth{"yes", -1}}) {
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("ActionWaitClickUiWithTag");
    e.append_attribute("clickToHidePanel") = t.value;
    // Stays -1 when ReadTruth throws, which tells an unreadable word apart from a readable false.
    int got = -1;
    try {
      got = script_values::ReadTruth(e, "clickToHidePanel") ? 1 : 0;
    } catch (const ScriptValueError&) {}
    EXPECT_EQ(got, t.read) << t.value;
  }

  // Slots keep their written order and their duplicates: (1, 2) comes back twice.
  const auto slots = Read("<s><ActionWaitNextMove slots='(1, 2);(3,4);(1, 2)'/></s>");
  ASSERT_TRUE(As<ActionWaitNextMove>(slots, 0));
  EXPECT_EQ(As<ActionWaitNextMove>(slots, 0)->slots, (std::vector<int2>{{1, 2}, {3, 4}, {1, 2}}));
}

TEST(ScriptFormat, FlagsAreTrueExactlyForOne) {
  // The comparison is with the exact text 1, so the word true and a 1 with a leading space both
  // read as false. Neither drops the element, as a bad slot list or number would.
  const auto list =
      Read("<s><ActionSettings mBooster='0' sBooster='true' tBooster='1' hints=' 1'/><ActionHighlightSlots/></s>");
  const auto* settings = As<ActionSettings>(list, 0);
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->mBooster);
  EXPECT_FALSE(settings->sBooster);
  EXPECT_TRUE(settings->tBooster);
  EXPECT_FALSE(settings->hints);
  EXPECT_TRUE(settings->rollback) << "an absent flag keeps its default";
  EXPECT_EQ(settings->keyPath, "untitled");
  ASSERT_TRUE(As<ActionHighlightSlots>(list, 1));
  EXPECT_TRUE(As<ActionHighlightSlots>(list, 1)->autohide);
}

TEST(ScriptFormat, AnUnreadableDocumentIsNoScriptButABlankOneIsAnEmptyScript) {
  // The closing tag does not match the open ActionDelay, so the XML itself fails to parse and
  // there is no list at all, as opposed to an empty one.
  EXPECT_FALSE(Dialogue::Read("<s><ActionDelay>1</s>", nullptr).has_value());
  const auto problems =
      Dialogue::Check("<s>\n<ActionDelay>1</ActionDelay>\n<ActionSay/>\n<ActionDlay>1</ActionDlay>\n</s>");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].line, 4);
  EXPECT_EQ(problems[0].element, "ActionDlay");
  const auto blank = Dialogue::Read("  \n", nullptr);
  ASSERT_TRUE(blank.has_value());
  EXPECT_TRUE(blank->empty());
  EXPECT_FALSE(Dialogue::Check("<s><ActionDelay>x</ActionDelay></s>").front().message.empty());

  // The design check also names every slot a step points at that the level lacks.
  const auto onBoard = [](int2 at) { return at.x < 5 && at.y < 5; };
  // Slot (1, 1) passes the predicate in both steps. Slot (7, 2) fails it because 7 is not below 5,
  // so just the second step is reported, with the slot named in the message.
  const auto missing = Dialogue::Check(
      "<s><ActionHighlightSlots slots='(1, 1)'/>\n<ActionWaitClickSlots slots='(1, 1);(7, 2)' "
      "focusType='SimpleChip'/></s>",
      onBoard);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].line, 2);
  EXPECT_EQ(missing[0].element, "ActionWaitClickSlots");
  EXPECT_NE(missing[0].message.find("(7, 2)"), std::string::npos);
}

TEST(ScriptFormat, NamesAndDetails) {
  // The name is the class name without its leading Action, with a space put before each further
  // capital.
  EXPECT_EQ(ActionInfo::GetName("ActionWaitClickSlots"), "Wait Click Slots");
  EXPECT_EQ(ActionInfo::GetName("ActionSayWithImage"), "Say With Image");
  EXPECT_EQ(ActionInfo::GetName("ActionDelay"), "Delay");
  EXPECT_EQ(ActionWaitNextMove().ToString(), "Wait Next Move");
  ActionDelay delay;
  delay.duration = 1.5f;
  EXPECT_EQ(delay.GetDetails(), "1.50 sec.");
  // With only the slots set, the first part reads N/A; the x3 is the number of slots.
  ActionAddBomb bomb;
  bomb.slots = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_EQ(bomb.GetDetails(), "N/A x3");
}

TEST(ScriptFormat, WhatTheWriterWritesReadsBackTheSame) {
  // The fields are set to values that a lost attribute would be unlikely to reproduce, including a
  // negative coordinate and a text with spaces at both ends, which has to survive untrimmed.
  ActionSettings settings;
  settings.mBooster = false;
  settings.hints = false;
  settings.keyPath = "level/7";
  settings.tutorialID = "bombs";
  ActionLimitInteraction limit;
  limit.slots = {{1, 2}, {-3, 4}};
  limit.disable = true;
  ActionWaitNextMove move;
  move.skipMatching = true;
  move.slots = {{5, 6}};
  ActionWaitClickSlots click;
  click.slots = {{0, 1}};
  click.focusType = "Ice";
  ActionHighlightSlots highlight;
  highlight.autohide = false;
  highlight.slots = {{2, 2}};
  ActionDelay delay;
  delay.duration = 0.25f;
  ActionSay say;
  say.text = " Tutorial/Bombs ";

  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("script");
  // The order here fixes the indices used on the list read back: settings is 0 and say is 6.
  const ActionInfo* written[] = {&settings, &limit, &move, &click, &highlight, &delay, &say};
  for (const ActionInfo* a : written) ActionInfo::ToXML(*a, root);
  EXPECT_FALSE(root.child("ActionLimitInteraction").attribute("slots").empty());
  EXPECT_STREQ(root.child("ActionLimitInteraction").attribute("slots").value(), "(1, 2);(-3, 4)");
  // Appends an eighth element just to look at its attributes.
  EXPECT_TRUE(ActionInfo::ToXML(ActionHighlightSlots(), root).attribute("slots").empty())
      << "an empty slot list is left out";
  // Takes that extra element out again; otherwise the count of seven below would fail.
  root.remove_child(root.last_child());

  std::vector<std::unique_ptr<ActionInfo>> back;
  for (pugi::xml_node e : root.children()) back.push_back(ActionInfo::Parse(e));
  ASSERT_EQ(back.size(), 7u);
  // Parse can give null for an element it cannot read, so each pointer is checked before the
  // dereferences below. A wrong type would then make the reference casts throw std::bad_cast.
  for (const auto& a : back) ASSERT_TRUE(a);
  const auto& s = dynamic_cast<ActionSettings&>(*back[0]);
  EXPECT_EQ(std::tie(s.mBooster, s.sBooster, s.tBooster, s.rollback, s.hints, s.keyPath),
            std::tie(settings.mBooster, settings.sBooster, settings.tBooster, settings.rollback, settings.hints,
                     settings.keyPath));
  EXPECT_EQ(s.tutorialID, settings.tutorialID);
  const auto& l = dynamic_cast<ActionLimitInteraction&>(*back[1]);
  EXPECT_EQ(l.slots, limit.slots);
  EXPECT_EQ(l.disable, limit.disable);
  const auto& m = dynamic_cast<ActionWaitNextMove&>(*back[2]);
  EXPECT_EQ(m.slots, move.slots);
  EXPECT_EQ(m.skipMatching, move.skipMatching);
  const auto& c = dynamic_cast<ActionWaitClickSlots&>(*back[3]);
  EXPECT_EQ(c.slots, click.slots);
  EXPECT_EQ(c.focusType, click.focusType);
  const auto& h = dynamic_cast<ActionHighlightSlots&>(*back[4]);
  EXPECT_EQ(h.slots, highlight.slots);
  EXPECT_EQ(h.autohide, highlight.autohide);
  EXPECT_FLOAT_EQ(dynamic_cast<ActionDelay&>(*back[5]).duration, delay.duration);
  EXPECT_EQ(dynamic_cast<ActionSay&>(*back[6]).text, say.text);
  // The tutorial id is static and would outlive this test, so it is cleared for the tests that run
  // after it in the same process.
  Dialogue::tutorialID.reset();
}

}  // namespace
