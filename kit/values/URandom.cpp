#include "kit/values/URandom.h"

#include <climits>
#include <cmath>

#include "engine/Random.h"
#include "kit/codec/TextUnits.h"

namespace {

// (x * y + z) in 64-bit signed arithmetic that wraps on overflow.
std::int64_t MulAdd(std::int64_t x, std::int64_t y, std::int64_t z) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y) +
                                   static_cast<std::uint64_t>(z));
}

// The platform's general random source: an integer from the signed 32-bit range.
std::int64_t GenericSeed() { return engine::Random::Range(INT_MIN, INT_MAX); }

}  // namespace

URandom::URandom() : seed(GenericSeed()), last(seed) {}

URandom& URandom::staticMain() {
  static URandom generator(12, 12);
  return generator;
}

URandom& URandom::main() {
  static URandom generator(GenericSeed());
  return generator;
}

std::int64_t URandom::Next(Key key) {
  if (!key) {
    // The remainder keeps the sign of the dividend, so a negative seed gives negative states.
    last = MulAdd(last, a, c) % m;
    return last;
  }
  std::int64_t code = c;
  for (char16_t unit : Utf8ToUtf16(*key)) {
    const std::int64_t u = unit == 0 ? -1 : std::int64_t(unit);
    code = MulAdd(MulAdd(code, u, 0), a, c) % m;
  }
  return MulAdd(MulAdd(seed, a, 0), code, c) % m;
}

float URandom::Value(Key key) {
  const float raw = static_cast<float>(Next(key));
  return std::fabs(raw * 2.3283064365386963e-10f);  // 2^-32
}

int URandom::Range(int min, int max, Key key) {
  const int lo = min < max ? min : max;
  const int hi = min < max ? max : min;
  const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(hi) + 1u - static_cast<std::uint32_t>(lo));
  const float v = float(lo) + float(span) * Value(key);
  const double drawn = std::floor(double(v));
  // Value can round up to exactly 1 (and single precision can overshoot on wide ranges): the
  // larger bound is still the largest result.
  if (drawn >= double(hi)) return hi;
  if (drawn <= double(lo)) return lo;
  return int(drawn);
}

float URandom::Range(float min, float max, Key key) {
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  return lo + (hi - lo) * Value(key);
}
