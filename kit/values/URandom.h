#pragma once
// The kit's seeded linear congruential generator (multiplier 1664525, increment 1013904223,
// modulus 2^32): wherever a result must follow from a seed. Every draw takes an optional text key;
// a keyed draw is a pure function of the seed and the key and leaves the state alone.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/values/FloatRange.h"
#include "kit/values/IntRange.h"

class URandom {
 public:
  using Key = std::optional<std::string_view>;

  static constexpr std::int64_t a = 1664525;
  static constexpr std::int64_t c = 1013904223;
  static constexpr std::int64_t m = 4294967296LL;

  std::int64_t seed = 0;
  std::int64_t last = 0;  // the current state

  // Seed and state from the platform's general random source.
  URandom();
  explicit URandom(std::int64_t seed_) : seed(seed_), last(seed_) {}
  URandom(std::int64_t seed_, std::int64_t last_) : seed(seed_), last(last_) {}

  // Seed 12, state 12.
  static URandom& staticMain();
  // Seeded from the platform's general random source.
  static URandom& main();

  // In [0, 1].
  float Value(Key key = std::nullopt);
  // From the smaller to the larger bound, both included.
  int Range(int min, int max, Key key = std::nullopt);
  // smaller + (larger - smaller) * Value.
  float Range(float min, float max, Key key = std::nullopt);
  int Range(const IntRange& range, Key key = std::nullopt) { return Range(range.min, range.max, key); }
  float Range(const FloatRange& range, Key key = std::nullopt) { return Range(range.min, range.max, key); }
  bool Chance(float probability, Key key = std::nullopt) { return Value(key) < probability; }
  int Sign(Key key = std::nullopt) { return Value(key) > 0.5f ? 1 : -1; }
  // The next raw value.
  std::int64_t Seed(Key key = std::nullopt) { return Next(key); }
  // A generator whose seed and state are the next raw value.
  URandom NewRandom(Key key = std::nullopt) {
    const std::int64_t s = Next(key);
    return URandom(s, s);
  }

  template <class T>
  struct Event {
    T info{};
    float probability = 0;
  };
  struct Case {
    std::vector<Event<std::function<void()>>> events;
  };

  // One of the values, uniformly; the type's default for none.
  template <class T>
  T ValueRange(const std::vector<T>& values, Key key = std::nullopt) {
    if (values.empty()) return T{};
    return values[size_t(Range(0, int(values.size()) - 1, key))];
  }
  // One event's value, with the chance of its share of the total probability.
  template <class T>
  T ValueByProbability(const std::vector<Event<T>>& events, Key key = std::nullopt) {
    const Event<T>* e = PickByWeight(
        events, [](const Event<T>& ev) { return ev.probability; }, key);
    return e ? e->info : T{};
  }
  // One element, with the chance of its share of the total weight.
  template <class C, class W>
  typename C::value_type ValueByWeight(const C& collection, W weight, Key key = std::nullopt) {
    const auto* e = PickByWeight(collection, weight, key);
    return e ? *e : typename C::value_type{};
  }
  // Runs the action of one event picked by probability.
  void InvokeCase(const Case& which, Key key = std::nullopt) {
    if (auto action = ValueByProbability(which.events, key)) action();
  }

 private:
  std::int64_t Next(Key key);

  template <class C, class W>
  const typename C::value_type* PickByWeight(const C& collection, W weight, Key key) {
    float total = 0;
    for (const auto& e : collection) total += std::max(0.f, float(weight(e)));
    if (collection.empty() || total <= 0) return nullptr;
    const float pick = Value(key) * total;
    float acc = 0;
    const typename C::value_type* lastPositive = nullptr;
    for (const auto& e : collection) {
      const float w = std::max(0.f, float(weight(e)));
      if (w <= 0) continue;
      acc += w;
      lastPositive = &e;
      if (pick < acc) return &e;
    }
    return lastPositive;
  }
};
