#pragma once
// Packs integers, fixed-point numbers and flags into as few bits as asked and writes them as a
// text of 64 characters (Number64Set); DataDecompactor reads them back in the same order.
//
// Bits fill each 32-bit word from bit 0 upward, words in order; a value that does not fit in the
// rest of a word goes on at bit 0 of the next one. Every integer carries a sign bit after its
// magnitude (1 for positive; 0 and negatives carry 0).
#include <cstdint>
#include <string>
#include <vector>

class DataCompactor {
 public:
  static constexpr double DEFAULT_PRECISION = 100.0;  // the scale of PutFloat without a precision

  std::vector<std::int32_t> data{0};
  int digitIndex = 0;  // the next free bit of the last word

  // The low bitSize bits of |value|, then the sign bit. Higher bits are lost.
  void PutInt(std::int32_t value, int bitSize);
  // value * 100, rounded half to even, as PutInt.
  void PutFloat(float value, int bitSize);
  // value * 10^precision, rounded half to even, as PutInt.
  void PutFloat(float value, int bitSize, int precision);
  void PutBool(bool value);
  // The packed text; the empty text when every bit is 0. Writing can go on afterwards.
  std::string CompactData() const;
  // Back to one word 0 at bit 0.
  void Clear();
  void PrintData() const;
  void PrintNumber64Data() const;
};
