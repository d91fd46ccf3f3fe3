#pragma once
// 32-bit integer arithmetic that wraps on overflow, as the game's numbers do. Plain int arithmetic
// would be undefined on overflow; these go through uint32_t and come back as two's complement.
#include <cstdint>

inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
inline std::int32_t WrapNeg(std::int32_t a) { return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)); }
// |a|; the smallest value stays itself, as it does in 32-bit two's complement.
inline std::int32_t WrapAbs(std::int32_t a) { return a < 0 ? WrapNeg(a) : a; }
