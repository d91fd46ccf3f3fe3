#pragma once
// The kit's static helpers: side arithmetic and tables, collection helpers, transform helpers,
// vector helpers, name formatting and the check sum stored beside saved texts.
//
// Collection helpers that pick "at random" draw from the play stream (PlayRandom) unless they
// are given a URandom; what only decorates draws from engine::Random itself.
#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIRect.h"
#include "kit/values/Asix2.h"
#include "kit/values/PlayRandom.h"
#include "kit/values/Side.h"
#include "kit/values/URandom.h"
#include "kit/values/int2.h"

class Utils {
 public:
  // ---- sides ----
  static constexpr std::array<Side, 8> allSides{Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                                Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};
  static constexpr std::array<Side, 4> straightSides{Side::Right, Side::Top, Side::Left, Side::Bottom};
  static constexpr std::array<Side, 4> slantedSides{Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight};
  // Four decimals, as the tables below use it (not the exact square root of one half).
  static constexpr float sin45 = 0.7071f;

  static int X(Side side);
  static int Y(Side side);
  static int2 ToInt2(Side side);
  static float Cos(Side side);
  static float Sin(Side side);
  static Side Horizontal(Side side);  // Right, Left or Null
  static Side Vertical(Side side);    // Top, Bottom or Null
  static float ToAngle(Side side);    // degrees counter-clockwise from Right; Null gives 0
  // (side + steps) wrapped into Right .. BottomRight; positive steps turn counter-clockwise.
  // Null counts as -1.
  static Side RotateSide(Side side, int steps);
  // The opposite side; Null stays Null.
  static Side MirrorSide(Side side);
  static bool IsStraight(Side side);
  static bool IsNotNull(Side side) { return side != Side::Null; }

  // ---- maps ----
  template <class M, class K, class V>
  static void Set(M& map, const K& key, V&& value) {
    map.insert_or_assign(key, std::forward<V>(value));
  }
  // The value, or the type's default when absent.
  template <class M, class K>
  static typename M::mapped_type Get(const M& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? typename M::mapped_type{} : it->second;
  }
  // The value; when absent a default value is stored and given.
  template <class M, class K>
  static typename M::mapped_type& GetAndAdd(M& map, const K& key) {
    return map.try_emplace(key).first->second;
  }

  // ---- random picks ----
  // One element at a uniformly drawn index; the type's default for an empty collection.
  template <class C>
  static typename C::value_type GetRandom(const C& collection) {
    if (std::empty(collection)) return typename C::value_type{};
    const int n = int(std::size(collection));
    return *std::next(std::begin(collection), PlayRandom::Range(0, n));
  }
  template <class C>
  static typename C::value_type GetRandom(const C* collection) {
    return collection ? GetRandom(*collection) : typename C::value_type{};
  }
  // Up to `count` different elements (by position), in the order drawn.
  template <class C>
  static std::vector<typename C::value_type> GetRandom(const C& collection, int count) {
    std::vector<typename C::value_type> pool(std::begin(collection), std::end(collection));
    std::vector<typename C::value_type> result;
    while (count-- > 0 && !pool.empty()) {
      const int i = PlayRandom::Range(0, int(pool.size()));
      result.push_back(pool[size_t(i)]);
      pool.erase(pool.begin() + i);
    }
    return result;
  }
  // One element drawn with the given generator.
  template <class C>
  static typename C::value_type GetRandom(const C& collection, URandom& random, URandom::Key key = std::nullopt) {
    if (std::empty(collection)) return typename C::value_type{};
    const int n = int(std::size(collection));
    return *std::next(std::begin(collection), random.Range(0, n - 1, key));
  }

  // A new list of the elements in a random cyclic order: for n >= 2 every element leaves its
  // place. Draws from `random` when given, else from the play stream. A map gives its
  // pairs in that order.
  template <class C>
  static std::vector<typename C::value_type> Unsort(const C& collection, URandom* random = nullptr) {
    std::vector<const typename C::value_type*> items;
    for (const auto& e : collection) items.push_back(&e);
    const int n = int(items.size());
    std::vector<int> index(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) index[size_t(i)] = i;
    for (int i = n - 1; i >= 1; --i) {
      const int j = random ? random->Range(0, i - 1) : PlayRandom::Range(0, i);
      std::swap(index[size_t(i)], index[size_t(j)]);
    }
    std::vector<typename C::value_type> result;
    result.reserve(size_t(n));
    for (int k = 0; k < n; ++k) result.push_back(*items[size_t(index[size_t(k)])]);
    return result;
  }

  // ---- sequences ----
  template <class C, class P>
  static bool Contains(const C& sequence, P predicate) {
    return std::any_of(std::begin(sequence), std::end(sequence), predicate);
  }
  template <class C, class P>
  static int Count(const C& collection, P filter) {
    return int(std::count_if(std::begin(collection), std::end(collection), filter));
  }
  template <class C, class F>
  static void ForEach(const C& sequence, F action) {
    for (const auto& e : sequence) action(e);
  }
  template <class C, class F>
  static void ForEach(const C* sequence, F action) {
    if (sequence) ForEach(*sequence, action);
  }
  // The element with the largest score (the first one on ties); the default when empty.
  template <class C, class S>
  static typename C::value_type GetMax(const C& sequence, S score) {
    return Pick(sequence, score, [](const auto& a, const auto& b) { return a > b; });
  }
  // The element with the smallest score (the first one on ties); the default when empty.
  template <class C, class S>
  static typename C::value_type GetMin(const C& sequence, S score) {
    return Pick(sequence, score, [](const auto& a, const auto& b) { return a < b; });
  }

  template <class C>
  static auto ToDictionary(const C& pairs) {
    using P = typename C::value_type;
    std::map<std::remove_const_t<typename P::first_type>, typename P::second_type> result;
    for (const auto& [k, v] : pairs) result.try_emplace(k, v);  // a repeated key keeps its first value
    return result;
  }
  template <class R>
  static auto ToList(const R& range) {
    using T = std::remove_cvref_t<decltype(*std::begin(range))>;
    return std::vector<T>(std::begin(range), std::end(range));
  }
  template <class F>
  requires std::is_invocable_v<F>
  static auto ToList(F factory) { return ToList(factory()); }
  // A new map without the pairs for which condition(key, value) holds.
  template <class M, class P>
  static M RemoveAll(const M& map, P condition) {
    M result;
    for (const auto& [k, v] : map)
      if (!condition(k, v)) result.emplace(k, v);
    return result;
  }
  template <class M>
  static void AddPairs(M& target, const M& source) {
    for (const auto& [k, v] : source) target.insert_or_assign(k, v);
  }
  // A new list with the elements at `from` and `to` exchanged; std::out_of_range for a bad index.
  template <class T>
  static std::vector<T> Swap(const std::vector<T>& list, int from, int to) {
    if (from < 0 || to < 0 || size_t(from) >= list.size() || size_t(to) >= list.size())
      throw std::out_of_range("Index was out of range.");
    std::vector<T> result = list;
    std::swap(result[size_t(from)], result[size_t(to)]);
    return result;
  }
  template <class C, class T>
  static int IndexOf(const C& array, const T& value) {
    int i = 0;
    for (const auto& e : array) {
      if (e == value) return i;
      ++i;
    }
    return -1;
  }
  template <class C>
  static bool IsNullOrEmpty(const C& collection) {
    return std::empty(collection);
  }
  template <class C>
  static bool IsNullOrEmpty(const C* collection) {
    return !collection || std::empty(*collection);
  }
  static std::string Join(const std::vector<std::string>& texts, std::string_view separator);

  // ---- transforms ----
  // Local rotation none, local position zero, local scale one.
  static void Reset(engine::Transform* transform);
  // Asks the engine to destroy every child object (they go at the end of the frame).
  static void DestroyChilds(engine::Transform* transform);
  // The children, and with `all` their descendants too, depth first.
  static std::vector<engine::Transform*> AllChild(engine::Transform* transform, bool all);
  // The transform itself first, then AllChild.
  static std::vector<engine::Transform*> AndAllChild(engine::Transform* transform, bool all);
  // Walks the child names of a path split at "/" and "\"; nothing when a step is missing.
  static engine::Transform* GetChildByPath(engine::Transform* transform, std::string_view path);
  // The transform's layout rectangle, or nothing.
  static engine::UIRect* rect(engine::Transform* transform) {
    return transform ? transform->GetComponent<engine::UIRect>() : nullptr;
  }

  // ---- vectors ----
  static engine::Vector3 Scale(engine::Vector3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
  // The vector's coordinates on the plane (XY: (x, y), XZ: (x, z), YZ: (z, y)).
  static engine::Vector2 To2D(engine::Vector3 v, Asix2 plane);
  // The inverse of To2D (XY: (x, y, 0), XZ: (x, 0, y), YZ: (0, y, x)).
  static engine::Vector3 To3D(engine::Vector2 v, Asix2 plane);
  // v turned counter-clockwise by the angle.
  static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
  // The angle from the positive x axis in degrees, 0 .. 360.
  static float Angle(engine::Vector2 v);
  static bool DistanceIsLessThen(engine::Vector2 v, float distance);
  static bool DistanceIsMoreThen(engine::Vector2 v, float distance) { return !DistanceIsLessThen(v, distance); }

  // ---- text ----
  // Drops the prefix and the suffix when present; with addSpaces puts a blank before every
  // capital letter that is not the first character ("StraightChip" -> "Straight Chip").
  static std::string NameFormat(std::string_view name, std::string_view prefix = {}, std::string_view suffix = {},
                                bool addSpaces = true);
  // Composite formatting: "{0}", "{1,5}", "{0,-3}", "{{", "}}". A malformed format is logged and
  // given back unchanged.
  static std::string FormatText(std::string_view format, const std::vector<std::string>& values);
  // `length` characters drawn from letters and digits.
  static std::string GenerateKey(int length);
  // The check sum of a saved text, over its UTF-16 units: the sum of the 32-bit wrapping
  // products (previous + 1) * position * (unit + 1), positions from 1, previous 0 at the start.
  static double CheckSum(std::string_view text);

 private:
  template <class C, class S, class Better>
  static typename C::value_type Pick(const C& sequence, S score, Better better) {
    auto it = std::begin(sequence);
    const auto end = std::end(sequence);
    if (it == end) return typename C::value_type{};
    auto best = it;
    auto bestScore = score(*it);
    for (++it; it != end; ++it) {
      auto s = score(*it);
      if (better(s, bestScore)) {
        best = it;
        bestScore = s;
      }
    }
    return *best;
  }
};
