#pragma once
// The colour vocabulary of the board: six physical colours (values below 100) and three special
// values. Level files, saved sessions and content parameters store the integer value.
#include <array>
#include <string_view>
#include <utility>

#include "engine/Math.h"
#include "kit/values/EnumText.h"

enum class ItemColor : int {
  Red = 0,
  Green = 1,
  Blue = 2,
  Yellow = 3,
  Purple = 4,
  Orange = 5,
  Unknown = 100,    // no colour decided yet: to be generated
  Uncolored = 101,  // explicitly without colour
  Universal = 102,  // matches every physical colour
};

template <>
struct engine::EnumNames<ItemColor> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, ItemColor> names[] = {
      {"Red", ItemColor::Red},         {"Green", ItemColor::Green},         {"Blue", ItemColor::Blue},
      {"Yellow", ItemColor::Yellow},   {"Purple", ItemColor::Purple},       {"Orange", ItemColor::Orange},
      {"Unknown", ItemColor::Unknown}, {"Uncolored", ItemColor::Uncolored}, {"Universal", ItemColor::Universal},
  };
};

class ItemColorUtils {
 public:
  // Every value in ascending order.
  static constexpr std::array<ItemColor, 9> allColors{ItemColor::Red,     ItemColor::Green,     ItemColor::Blue,
                                                      ItemColor::Yellow,  ItemColor::Purple,    ItemColor::Orange,
                                                      ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal};
  // The physical colours, in the same order.
  static constexpr std::array<ItemColor, 6> physiscalColors{ItemColor::Red,    ItemColor::Green,  ItemColor::Blue,
                                                            ItemColor::Yellow, ItemColor::Purple, ItemColor::Orange};

  // Below 100 read as an unsigned number, so no negative value is physical.
  static bool IsPhysicalColor(ItemColor c) { return static_cast<unsigned>(c) < 100u; }
  static bool IsMatchableColor(ItemColor c) { return IsPhysicalColor(c) || c == ItemColor::Universal; }
  static bool IsUniversalColor(ItemColor c) { return c == ItemColor::Universal; }
  static bool IsUnknown(ItemColor c) { return c == ItemColor::Unknown; }
  // Whether the value may be painted onto content: a physical colour or Unknown.
  static bool IsColored(ItemColor c) { return IsPhysicalColor(c) || c == ItemColor::Unknown; }
  // Both matchable, and equal or either Universal. Unknown and Uncolored match nothing.
  static bool IsMatchWith(ItemColor a, ItemColor b) {
    if (!IsMatchableColor(a) || !IsMatchableColor(b)) return false;
    return a == b || IsUniversalColor(a) || IsUniversalColor(b);
  }
};

// The display colour of each physical colour.
class RealColors {
 public:
  static constexpr std::array<std::pair<ItemColor, engine::Color>, 6> colors{{
      {ItemColor::Red, {0.86f, 0.17f, 0.31f, 1}},
      {ItemColor::Green, {0.53f, 0.80f, 0.05f, 1}},
      {ItemColor::Blue, {0, 0.56f, 0.86f, 1}},
      {ItemColor::Yellow, {0.97f, 0.72f, 0.05f, 1}},
      {ItemColor::Purple, {0.84f, 0.28f, 0.79f, 1}},
      {ItemColor::Orange, {0.96f, 0.43f, 0.02f, 1}},
  }};

  // The table entry; white for every other value.
  static engine::Color Get(ItemColor c) {
    for (const auto& [color, display] : colors)
      if (color == c) return display;
    return engine::Color::white();
  }
};
