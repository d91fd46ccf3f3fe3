/*
 * Builds random sample values for the bit codec and prints them as text. The constructor draws a
 * type first, fills only the field of that type and records its bit width; ToString later uses the
 * type to choose which field to print.
 */
#include "kit/codec/BitOperationTester.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <random>

#include "engine/Random.h"
#include "kit/codec/BitOperationUtils.h"

BitOperationTester::Data::Data() {
  dataType = static_cast<DataType>(engine::Random::Range(0, 3));
  switch (dataType) {
    case DataType::INT:
      intData = static_cast<int>(std::uniform_int_distribution<long long>(INT_MIN, INT_MAX)(engine::Random::Engine()));
      bitSize = BitOperationUtils::GetBitSize(intData);
      break;
    case DataType::FLOAT:
      // Rounded to hundredths to match the factor 100 used for its size: 3.25 scales to 325, which
      // needs 9 bits.
      floatData = float(std::nearbyint(double(engine::Random::Range(-100000.f, 100000.f)) * 100.0) / 100.0);
      bitSize = BitOperationUtils::GetBitSize(floatData, 100.f);
      break;
    case DataType::BOOL:
      boolData = engine::Random::Range(0, 2) == 1;
      bitSize = 1;
      break;
  }
}

std::string BitOperationTester::Data::ToString() const {
  std::string value;
  switch (dataType) {
    case DataType::INT:
      value = std::to_string(intData);
      break;
    case DataType::FLOAT:
      value = fmt::format("{}", floatData);
      break;
    case DataType::BOOL:
      value = boolData ? "True" : "False";
      break;
  }
  return ::ToString(dataType) + ":" + value;
}
