/*
 * Sets, tests, copies and measures bits of signed 32-bit integers. The work is done on unsigned
 * copies, because shifting into or negating through the sign bit is not well defined on signed
 * values.
 */
#include "kit/codec/BitOperationUtils.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint32_t Bit(int index) { return 1u << (unsigned(index) & 31u); }
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int32_t S(std::uint32_t v) { return static_cast<std::int32_t>(v); }
int Clamp32(int v) { return std::clamp(v, 0, 32); }
}  // namespace

std::int32_t BitOperationUtils::TurnOn(std::int32_t data, int bit) { return S(U(data) | Bit(bit)); }
std::int32_t BitOperationUtils::TurnOff(std::int32_t data, int bit) { return S(U(data) & ~Bit(bit)); }
bool BitOperationUtils::IsOn(std::int32_t data, int bit) { return (U(data) & Bit(bit)) != 0; }

std::int32_t BitOperationUtils::GetPart(std::int32_t data, int startIndex, int endIndex) {
  const int lo = Clamp32(startIndex);
  const int hi = Clamp32(endIndex);
  if (hi <= lo) return 0;
  // Built in 64 bits because hi may be 32, a shift a 32-bit value does not allow. For 4 to 8 it is
  // 0xFF without 0x0F, so 0xF0.
  const std::uint64_t mask = ((std::uint64_t(1) << hi) - 1) & ~((std::uint64_t(1) << lo) - 1);
  return S(U(data) & std::uint32_t(mask));
}

std::int32_t BitOperationUtils::CopyBit(std::int32_t fromData, std::int32_t toData, int startFrom, int endFrom,
                                        int startTo) {
  std::uint32_t to = U(toData);
  for (int i = std::max(startFrom, 0); i < std::min(endFrom, 32); ++i) {
    // With startFrom 4 and startTo 0, source bit 6 lands on bit 2; targets outside the word are
    // skipped.
    const int target = startTo + (i - startFrom);
    if (target < 0 || target >= 32) continue;
    if (U(fromData) & (1u << i)) to |= 1u << target;
  }
  return S(to);
}

int BitOperationUtils::GetBitSize(std::int32_t data) {
  // Unsigned negation also handles the smallest integer, whose magnitude 2^31 gives 32. For -12
  // the magnitude is binary 1100, so the result is 4.
  std::uint32_t v = data < 0 ? 0u - U(data) : U(data);
  if (v == 0) return 31;
  int highest = 0;
  while (v >>= 1) ++highest;
  return highest + 1;
}

int BitOperationUtils::GetBitSize(float data, float precision) {
  const double scaled = std::nearbyint(double(data * precision));
  // Casting a double outside the integer range is undefined, so large values are held at the
  // limits first.
  const double clamped = std::clamp(scaled, -2147483648.0, 2147483647.0);
  return GetBitSize(static_cast<std::int32_t>(clamped));
}

std::string BitOperationUtils::GetStringRepresentation(std::int32_t data) {
  std::string s(32, '0');
  for (int i = 0; i < 32; ++i)
    if (U(data) & (1u << i)) s[size_t(31 - i)] = '1';
  return s;
}
