#pragma once
// A pair of integer bounds, given in either order; Min and Max sort them.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

class IntRange {
 public:
  int min = 0;
  int max = 0;

  IntRange() = default;
  IntRange(int min_, int max_) : min(min_), max(max_) {}
  // An integer v is the range (v, v).
  IntRange(int v) : min(v), max(v) {}  // NOLINT: a plain number converts to a range, as designs write it

  int Min() const { return min < max ? min : max; }
  int Max() const { return min < max ? max : min; }
  int interval() const;  // |max - min|
  int count() const;     // |max - min| + 1
  bool IsInRange(int v) const { return v >= Min() && v <= Max(); }
  // From min to max with t clamped to [0, 1], rounded to the nearest integer (halves to even).
  int Lerp(float t) const;
  IntRange GetClone() const { return *this; }

  // "(min,max)".
  std::string ToString() const;
  // The first "(int,int)" (no signs, no blanks) anywhere in the text; FormatException otherwise.
  static IntRange Parse(std::string_view text);

  // Iteration from Min to Max, both included.
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = int;
    using difference_type = std::int64_t;
    using pointer = const int*;
    using reference = int;
    iterator() = default;
    explicit iterator(std::int64_t v) : v_(v) {}
    int operator*() const { return int(v_); }
    iterator& operator++() {
      ++v_;
      return *this;
    }
    iterator operator++(int) {
      iterator t = *this;
      ++v_;
      return t;
    }
    bool operator==(const iterator&) const = default;

   private:
    std::int64_t v_ = 0;
  };
  iterator begin() const { return iterator(Min()); }
  iterator end() const { return iterator(std::int64_t(Max()) + 1); }
};
