#pragma once
// Seedable random streams. `Random` is the platform's general generator (animations, effects,
// shuffles, keys); a layer above may keep a stream of its own, apart from it, by its own tag
// (the kit's PlayRandom). Distinct from the kit's URandom.
#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

template <class Tag>
class RandomStream {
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
  // Unseeded, a stream starts from the device's entropy.
  static std::mt19937& Engine() {
    static std::mt19937 engine(std::random_device{}());
    return engine;
  }
};

struct PlatformStreamTag;
using Random = RandomStream<PlatformStreamTag>;

}  // namespace engine
