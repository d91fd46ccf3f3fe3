#pragma once
// Bit helpers on 32-bit integers. Bit indexes count from the least significant bit; like the
// managed shifts they use only the low five bits of an index.
#include <cstdint>
#include <string>

class BitOperationUtils {
 public:
  static std::int32_t TurnOn(std::int32_t data, int bit);
  static std::int32_t TurnOff(std::int32_t data, int bit);
  static bool IsOn(std::int32_t data, int bit);
  // The bits from startIndex up to endIndex (excluded), left in place; all others 0.
  static std::int32_t GetPart(std::int32_t data, int startIndex, int endIndex);
  // Sets the bits of toData, counted from startTo, that match the set bits of fromData from
  // startFrom up to endFrom (excluded). Never clears a bit of toData.
  static std::int32_t CopyBit(std::int32_t fromData, std::int32_t toData, int startFrom, int endFrom, int startTo);
  // 1 + the index of the highest set bit of |data|; 31 for 0.
  static int GetBitSize(std::int32_t data);
  // GetBitSize of data * precision rounded half to even.
  static int GetBitSize(float data, float precision);
  // 32 characters '1' or '0', most significant bit first.
  static std::string GetStringRepresentation(std::int32_t data);
};
