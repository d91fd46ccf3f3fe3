#pragma once
// Reads what DataCompactor wrote, in the same order. Reading past the end gives 0 bits.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class DataDecompactor {
 public:
  static constexpr double DEFAULT_PRECISION = 100.0;

  std::vector<std::int32_t> data{0};
  int digitIndex = 0;   // the next bit to read in the current word
  int numberIndex = 0;  // the current word

  DataDecompactor() = default;
  explicit DataDecompactor(std::vector<std::int32_t> words) : data(std::move(words)) {}

  // Replaces the words with those of the packed text and reads from the start. Characters
  // outside the set are logged and read as the low six bits of their number.
  void DecompactData(std::string_view textData);
  // bitSize bits of magnitude, then the sign bit: negative unless the sign bit is 1.
  std::int32_t GetInt(int bitSize);
  float GetFloat(int bitSize);                 // GetInt / 100
  float GetFloat(int bitSize, int precision);  // GetInt / 10^precision
  bool GetBool();
  void Clear();
  void PrintData() const;
  void PrintNumber64Data() const;
};
