/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, and that malformed input yields
 * U+FFFD instead of failing.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/codec/TextUnits.h"

TEST(TextUnitsTest, RoundTripThroughUtf16) {
  const std::string text = "h\xC3\xA9llo \xF0\x9F\x98\x80 \xE4\xBD\xA0";  // é, an emoji, a CJK letter
  const std::u16string units = Utf8ToUtf16(text);
  EXPECT_EQ(units, u"h\u00E9llo \U0001F600 \u4F60");
  EXPECT_EQ(units.size(), 10u);  // the emoji is two units
  EXPECT_EQ(Utf16ToUtf8(units), text);
}

TEST(TextUnitsTest, MalformedInputBecomesReplacementCharacters) {
  // The literal is split because a hex escape takes in the hex digits that follow it, so b would
  // become part of the escape.
  EXPECT_EQ(Utf8ToUtf16("a\xFF"
                        "b"),
            u"a\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");                      // cut short
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");            // overlong '/'
  // One replacement for each of the three bytes, not one for the whole sequence.
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // an encoded surrogate
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), u'x'}), "\xEF\xBF\xBDx");
}
