#pragma once
// The 64 characters of the packed text, by 6-bit value: '0'-'9' (0-9), '-' (10), '_' (11),
// 'A'-'Z' (12-37), 'a'-'z' (38-63).
#include <cstdint>
#include <vector>

class Number64Set {
 public:
  // The character of the low six bits of value.
  static char ConvertToCharacter(int value);
  // The value of a character of the set. Other characters give numbers outside 0-63.
  static int ConvertToNumber(char16_t character);
  // The bit stream of the words (bit 0 of the first word first) cut into 6-bit groups; the last
  // group takes only the bits that are left.
  static std::vector<int> GetNumber64IntSet(const std::vector<std::int32_t>& words);
};
