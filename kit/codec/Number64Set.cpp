/*
 * Maps 6-bit values to text characters and back, and cuts 32-bit words into such values. The two
 * conversions must stay exact inverses, or stored texts no longer read back.
 */
#include "kit/codec/Number64Set.h"

#include <cstddef>

char Number64Set::ConvertToCharacter(int value) {
  value &= 63;
  if (value < 10) return char('0' + value);
  if (value == 10) return '-';
  if (value == 11) return '_';
  if (value < 38) return char('A' + (value - 12));
  return char('a' + (value - 38));
}

// The order of the tests matters: '-' lies below ':' and would otherwise be taken for a digit. 'A'
// (65) gives 12 and 'a' (97) gives 38.
int Number64Set::ConvertToNumber(char16_t character) {
  const int c = int(character);
  if (c == '-') return 10;
  if (c < ':') return c - 48;
  if (c == '_') return 11;
  if (c <= 'Z') return c - 53;
  return c - 59;
}

std::vector<int> Number64Set::GetNumber64IntSet(const std::vector<std::int32_t>& words) {
  std::vector<int> groups;
  const std::size_t totalBits = words.size() * 32;
  for (std::size_t start = 0; start < totalBits; start += 6) {
    int group = 0;
    for (std::size_t k = 0; k < 6 && start + k < totalBits; ++k) {
      const std::size_t bit = start + k;
      if (static_cast<std::uint32_t>(words[bit / 32]) & (1u << (bit % 32))) group |= 1 << k;
    }
    groups.push_back(group);
  }
  return groups;
}
