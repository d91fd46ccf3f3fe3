/*
 * Collects values as a stream of bits and turns it into text. PutFloat scales to an integer,
 * PutInt splits that into magnitude and sign bits, and each bit goes through PutBool, which alone
 * moves the writing position. The stream stores no types or widths, so the reader must repeat the
 * same calls with the same sizes.
 */
#include "kit/codec/DataCompactor.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "kit/codec/BitOperationUtils.h"
#include "kit/codec/Number64Set.h"

namespace {

// value * scale in single precision, rounded half to even, held in 32 bits.
std::int32_t Scaled(float value, float scale) {
  const double v = std::nearbyint(double(value * scale));
  return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

void DataCompactor::PutBool(bool value) {
  // The fields are public, so an emptied vector or an index out of range is repaired before
  // data.back() is used.
  if (data.empty()) {
    data.push_back(0);
    digitIndex = 0;
  }
  digitIndex = std::clamp(digitIndex, 0, 31);
  std::int32_t& word = data.back();
  word = value ? BitOperationUtils::TurnOn(word, digitIndex) : BitOperationUtils::TurnOff(word, digitIndex);
  // The next word is opened as soon as one fills up, so the last word has a free bit for the next
  // call.
  if (++digitIndex >= 32) {
    data.push_back(0);
    digitIndex = 0;
  }
}

// Writes the lowest bit first: -5 in 3 bits becomes 1, 0, 1 and then sign bit 0. Sizes above 32
// are padded with 0 bits, since shifting by 32 or more is undefined.
void DataCompactor::PutInt(std::int32_t value, int bitSize) {
  const std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  // Bit by bit: the word boundaries fall exactly where the stream layout puts them.
  for (int i = 0; i < bitSize; ++i) PutBool(i < 32 && (magnitude >> i) & 1u);
  PutBool(value > 0);
}

void DataCompactor::PutFloat(float value, int bitSize) { PutInt(Scaled(value, float(DEFAULT_PRECISION)), bitSize); }

void DataCompactor::PutFloat(float value, int bitSize, int precision) {
  PutInt(Scaled(value, std::pow(10.f, float(precision))), bitSize);
}

std::string DataCompactor::CompactData() const {
  // Trimmed on a copy, so the writing position stays valid.
  std::vector<std::int32_t> words = data;
  while (!words.empty() && words.back() == 0) words.pop_back();
  // Zeros at the end can be dropped because the reader supplies 0 bits past the end. A single word
  // 5 gives the groups 5, 0, 0, 0, 0, 0, and only the first is written.
  std::vector<int> groups = Number64Set::GetNumber64IntSet(words);
  while (!groups.empty() && groups.back() == 0) groups.pop_back();
  std::string text;
  for (int g : groups) text += Number64Set::ConvertToCharacter(g);
  return text;
}

void DataCompactor::Clear() {
  data.assign(1, 0);
  digitIndex = 0;
}

void DataCompactor::PrintData() const {
  engine::Log::Info("Compact Data:");
  for (std::int32_t word : data) engine::Log::Info("{}", BitOperationUtils::GetStringRepresentation(word));
}

void DataCompactor::PrintNumber64Data() const {
  engine::Log::Info("Print Number 64 Data:");
  for (int g : Number64Set::GetNumber64IntSet(data)) engine::Log::Info("{}", g);
}
