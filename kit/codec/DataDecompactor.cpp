/*
 * Turns packed text back into 32-bit words and reads values from them bit by bit. DecompactData
 * fills the words and rewinds; after that the getters draw from GetBool, which alone advances the
 * shared position. Calls must follow the order, sizes and precisions used in writing, because a
 * wrong size shifts everything read after it.
 */
#include "kit/codec/DataDecompactor.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "kit/codec/BitOperationUtils.h"
#include "kit/codec/Number64Set.h"
#include "kit/codec/TextUnits.h"

void DataDecompactor::DecompactData(std::string_view textData) {
  Clear();
  bool foreign = false;
  size_t bit = 0;
  for (char16_t unit : Utf8ToUtf16(textData)) {
    const int number = Number64Set::ConvertToNumber(unit);
    if (number < 0 || number > 63) foreign = true;
    // Each character adds six bits, lowest first, and may straddle two words: the sixth covers
    // bits 30 to 35, so its last four open the second word.
    for (int k = 0; k < 6; ++k, ++bit) {
      if (bit / 32 >= data.size()) data.push_back(0);
      if (number & (1 << k)) data[bit / 32] = BitOperationUtils::TurnOn(data[bit / 32], int(bit % 32));
    }
  }
  if (foreign) engine::Log::Warn("DataDecompactor: \"{}\" holds characters outside the packed set", textData);
  numberIndex = 0;
  digitIndex = 0;
}

bool DataDecompactor::GetBool() {
  // Repairs positions set from outside and appends zero words up to the current one, which is why
  // reading past the end gives 0 bits.
  if (numberIndex < 0) numberIndex = 0;
  if (digitIndex < 0 || digitIndex > 31) digitIndex = 0;
  while (size_t(numberIndex) >= data.size()) data.push_back(0);
  const bool on = BitOperationUtils::IsOn(data[size_t(numberIndex)], digitIndex);
  if (++digitIndex >= 32) {
    digitIndex = 0;
    ++numberIndex;
    if (size_t(numberIndex) >= data.size()) data.push_back(0);
  }
  return on;
}

std::int32_t DataDecompactor::GetInt(int bitSize) {
  std::uint32_t magnitude = 0;
  // GetBool stands first in the condition so that bits beyond 32 are still consumed and the sign
  // bit is found in its place.
  for (int i = 0; i < bitSize; ++i)
    if (GetBool() && i < 32) magnitude |= 1u << i;
  const bool positive = GetBool();
  // The bits 1, 0, 1 with sign bit 0 give 0 - 5, read back as -5. Zero also carries sign bit 0 and
  // stays 0.
  return static_cast<std::int32_t>(positive ? magnitude : 0u - magnitude);
}

float DataDecompactor::GetFloat(int bitSize) { return float(GetInt(bitSize)) / float(DEFAULT_PRECISION); }

float DataDecompactor::GetFloat(int bitSize, int precision) {
  return float(GetInt(bitSize)) / std::pow(10.f, float(precision));
}

void DataDecompactor::Clear() {
  data.assign(1, 0);
  digitIndex = 0;
  numberIndex = 0;
}

void DataDecompactor::PrintData() const {
  engine::Log::Info("Decompact Data:");
  for (std::int32_t word : data) engine::Log::Info("{}", BitOperationUtils::GetStringRepresentation(word));
}

void DataDecompactor::PrintNumber64Data() const {
  engine::Log::Info("Print Number 64 Data:");
  for (int g : Number64Set::GetNumber64IntSet(data)) engine::Log::Info("{}", g);
}
