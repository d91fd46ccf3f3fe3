#pragma once
// Two values kept together: two texts, or two values of one type.
#include <string>

template <typename T>
struct TypedPair {
  T first{};
  T second{};
  bool operator==(const TypedPair&) const = default;
};

struct Pair {
  std::string first;
  std::string second;
  bool operator==(const Pair&) const = default;
};
