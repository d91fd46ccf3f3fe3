/*
 * Pins down a bit-packed text format by writing values, turning them into text and reading them
 * back. The compactor appends values to 32-bit words, lowest bit first, and gives one character
 * for six bits; the decompactor reads the same stream from its start. The stream holds neither
 * types nor widths, so reads must repeat the writes in order, size and float decimals. The later
 * tests check the pieces underneath: the 64-character alphabet, the six-bit grouping and the bit
 * helpers.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "kit/codec/BitOperationTester.h"
#include "kit/codec/BitOperationUtils.h"
#include "kit/codec/DataCompactor.h"
#include "kit/codec/DataDecompactor.h"
#include "kit/codec/Number64Set.h"

TEST(DataCompactorTest, FiveInThreeBitsAndAFlagIsTheLetterR) {
  DataCompactor c;
  // An integer takes one bit more than its size: the value bits first, then a sign bit that is 1
  // for a positive number. So 5 gives 1, 0, 1 and sign 1, the flag adds another 1, and the sum 29
  // is R, counting from 0 in the alphabet.
  c.PutInt(5, 3);
  c.PutBool(true);
  EXPECT_EQ(c.data, std::vector<std::int32_t>{29});  // bits 1, 0, 1, 1, 1 from bit 0
  EXPECT_EQ(c.CompactData(), "R");
  DataDecompactor d;
  d.DecompactData("R");
  EXPECT_EQ(d.GetInt(3), 5);
  EXPECT_TRUE(d.GetBool());
}

TEST(DataCompactorTest, MixedValuesReadBackAcrossWordBoundaries) {
  DataCompactor c;
  c.PutInt(123456, 20);
  c.PutBool(true);
  // The 21 bits of the first integer and the flag put this value at bit 22: its ten value bits end
  // at bit 31 and its sign bit opens the second word.
  c.PutInt(-77, 10);
  c.PutFloat(-3.14f, 12);
  c.PutInt(0, 5);
  c.PutBool(false);
  c.PutInt(INT_MAX, 31);
  // One decimal is kept here instead of the default two, so 15 goes into the stream and the read
  // must pass the same 1.
  c.PutFloat(1.5f, 8, 1);
  c.PutInt(-1, 1);
  c.PutBool(true);
  const std::string text = c.CompactData();
  for (char ch : text) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_');

  DataDecompactor d;
  d.DecompactData(text);
  EXPECT_EQ(d.GetInt(20), 123456);
  EXPECT_TRUE(d.GetBool());
  EXPECT_EQ(d.GetInt(10), -77);
  EXPECT_FLOAT_EQ(d.GetFloat(12), -3.14f);
  EXPECT_EQ(d.GetInt(5), 0);
  EXPECT_FALSE(d.GetBool());
  EXPECT_EQ(d.GetInt(31), INT_MAX);
  EXPECT_FLOAT_EQ(d.GetFloat(8, 1), 1.5f);
  EXPECT_EQ(d.GetInt(1), -1);
  EXPECT_TRUE(d.GetBool());
  // Past the end the stream reads as 0 bits.
  EXPECT_EQ(d.GetInt(40), 0);
  EXPECT_FALSE(d.GetBool());
}

TEST(DataCompactorTest, EdgeValues) {
  DataCompactor c;
  EXPECT_EQ(c.CompactData(), "");  // empty compactor
  c.PutInt(0, 4);                  // 0 carries sign bit 0 and reads back as 0
  c.PutInt(13, 3);                 // 0b1101 in three bits loses its top bit: 5
  c.PutFloat(0.125f, 8);           // 12.5 rounds to the even 12
  DataDecompactor d;
  d.DecompactData(c.CompactData());
  EXPECT_EQ(d.GetInt(4), 0);
  EXPECT_EQ(d.GetInt(3), 5);
  EXPECT_FLOAT_EQ(d.GetFloat(8), 0.12f);
}

TEST(DataCompactorTest, WritingGoesOnAfterCompactingTrailingZeros) {
  DataCompactor c;
  c.PutInt(0, 31);  // fills the first word with zeros: a new word starts
  EXPECT_EQ(c.CompactData(), "");
  // Bit 32 is bit 2 of the sixth group (bits 30 to 35), hence 4 after five zeros. The zeros left
  // out of the empty text above must still be in the words, or this flag would land too early.
  c.PutBool(true);  // bit 32 of the stream
  EXPECT_EQ(c.CompactData(), "000004");
  DataDecompactor d;
  d.DecompactData(c.CompactData());
  EXPECT_EQ(d.GetInt(31), 0);
  EXPECT_TRUE(d.GetBool());
  c.Clear();
  EXPECT_EQ(c.data, std::vector<std::int32_t>{0});
  EXPECT_EQ(c.digitIndex, 0);
}

TEST(DataCompactorTest, SampleRecordsRoundTripAtTheirOwnBitSizes) {
  engine::Random::InitState(21);
  // Each element is constructed on its own and draws its content from the generator, so the seed
  // has to be set first.
  std::vector<BitOperationTester::Data> samples(300);
  DataCompactor c;
  for (const auto& s : samples) {
    switch (s.dataType) {
      case BitOperationTester::DataType::INT:
        c.PutInt(s.intData, s.bitSize);
        break;
      case BitOperationTester::DataType::FLOAT:
        c.PutFloat(s.floatData, s.bitSize);
        break;
      case BitOperationTester::DataType::BOOL:
        c.PutBool(s.boolData);
        break;
    }
  }
  DataDecompactor d;
  d.DecompactData(c.CompactData());
  for (const auto& s : samples) {
    SCOPED_TRACE(s.ToString());
    switch (s.dataType) {
      case BitOperationTester::DataType::INT:
        ASSERT_EQ(d.GetInt(s.bitSize), s.intData);
        break;
      case BitOperationTester::DataType::FLOAT:
        ASSERT_NEAR(d.GetFloat(s.bitSize), s.floatData, 0.01);
        break;
      case BitOperationTester::DataType::BOOL:
        ASSERT_EQ(d.GetBool(), s.boolData);
        break;
    }
  }
}

TEST(DataCompactorTest, SampleText) {
  engine::Random::InitState(4);
  for (int i = 0; i < 50; ++i) {
    BitOperationTester::Data s;
    const std::string text = s.ToString();
    switch (s.dataType) {
      case BitOperationTester::DataType::INT:
        EXPECT_EQ(text, "INT:" + std::to_string(s.intData));
        break;
      case BitOperationTester::DataType::FLOAT:
        EXPECT_EQ(text.rfind("FLOAT:", 0), 0u);
        break;
      case BitOperationTester::DataType::BOOL:
        EXPECT_EQ(text, s.boolData ? "BOOL:True" : "BOOL:False");
        break;
    }
  }
}

TEST(DataDecompactorTest, ForeignCharactersDoNotBreakReading) {
  DataDecompactor d;
  d.DecompactData("R!\xC3\xA9~");
  EXPECT_EQ(d.GetInt(3), 5);
  EXPECT_TRUE(d.GetBool());
  // The empty text must replace the earlier stream, leaving nothing but 0 bits to read.
  d.DecompactData("");
  EXPECT_EQ(d.GetInt(8), 0);
}

TEST(Number64SetTest, CharactersAndNumbersAreInverse) {
  std::string all;
  for (int v = 0; v < 64; ++v) {
    const char ch = Number64Set::ConvertToCharacter(v);
    all += ch;
    EXPECT_EQ(Number64Set::ConvertToNumber(static_cast<char16_t>(ch)), v) << ch;
  }
  EXPECT_EQ(all, "0123456789-_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // 32 bits of ones: five full groups and a last group of two bits.
  EXPECT_EQ(Number64Set::GetNumber64IntSet({-1}), (std::vector<int>{63, 63, 63, 63, 63, 3}));
  // A group crossing into the next word takes its low bits from there.
  EXPECT_EQ(Number64Set::GetNumber64IntSet({0, 1}), (std::vector<int>{0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}));
}

TEST(BitOperationUtilsTest, BitHelpers) {
  EXPECT_EQ(BitOperationUtils::GetBitSize(0), 31);
  EXPECT_EQ(BitOperationUtils::GetBitSize(1), 1);
  // The size is that of the magnitude: 8 is 0b1000, and the magnitude of INT_MIN, 2 to the 31st,
  // needs a 32nd bit.
  EXPECT_EQ(BitOperationUtils::GetBitSize(-8), 4);
  EXPECT_EQ(BitOperationUtils::GetBitSize(INT_MAX), 31);
  EXPECT_EQ(BitOperationUtils::GetBitSize(INT_MIN), 32);
  EXPECT_EQ(BitOperationUtils::GetBitSize(0.125f, 100.f), 4);  // 12
  // The end position is exclusive and the part stays in place: bits 1 to 3 are kept, not shifted
  // down to bit 0.
  EXPECT_EQ(BitOperationUtils::GetPart(0b111111, 1, 4), 0b1110);
  EXPECT_EQ(BitOperationUtils::GetPart(-1, 0, 32), -1);
  // Source bits 0 to 2 land on bits 4 to 6. Source bit 1 is 0, yet bit 5 stays set: copying only
  // adds ones, so an exact copy needs a target range that is clear beforehand.
  EXPECT_EQ(BitOperationUtils::CopyBit(0b101, 0b100000, 0, 3, 4), 0b1110000);  // bit 5 is kept
  EXPECT_EQ(BitOperationUtils::TurnOn(0, 31), INT_MIN);
  EXPECT_EQ(BitOperationUtils::TurnOff(7, 1), 5);
  EXPECT_TRUE(BitOperationUtils::IsOn(4, 2));
  EXPECT_EQ(BitOperationUtils::GetStringRepresentation(5), std::string(29, '0') + "101");
  EXPECT_EQ(BitOperationUtils::GetStringRepresentation(INT_MIN), "1" + std::string(31, '0'));
}
