#pragma once
// The platform's general random generator (animations, effects, shuffles, level seeds).
// Seedable for reproducible runs; distinct from the kit's URandom.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed) { Engine().seed(seed); }
  // [0, 1] inclusive.
  static float value() { return std::uniform_real_distribution<float>(0.f, std::nextafter(1.f, 2.f))(Engine()); }
  // Integer range: upper bound excluded (min when max <= min).
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
  }
  // Float range: both bounds included.
  static float Range(float min, float max) { return min + (max - min) * value(); }
  static std::mt19937& Engine() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
  }
};

}  // namespace engine
