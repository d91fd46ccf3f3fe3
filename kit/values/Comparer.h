#pragma once
// A comparison of two values, each a number, the player's count of an item or a named player
// value (Reference).
#include <string>
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"

class Comparer {
 public:
  enum class Operator : int { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };
  enum class Source : int { Number = 0, Item = 1, Reference = 2 };

  struct Value {
    Source source = Source::Number;
    int value = 0;
    std::string reference;
    ItemID compareItemID = ItemID::coin;
    // `value`, the player's count of the item or Reference::Get(reference).
    int Get() const;
  };

  Operator comparionOperator = Operator::Less;
  Value valueA;
  Value valueB;

  // A compared with B by the operator; false for an operator without a meaning.
  bool GetResult() const;
};

template <>
struct engine::EnumNames<Comparer::Operator> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, Comparer::Operator> names[] = {
      {"Less", Comparer::Operator::Less},
      {"Greater", Comparer::Operator::Greater},
      {"Equal", Comparer::Operator::Equal},
      {"EqualLess", Comparer::Operator::EqualLess},
      {"EqualGreater", Comparer::Operator::EqualGreater}};
};

template <>
struct engine::EnumNames<Comparer::Source> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, Comparer::Source> names[] = {{"Number", Comparer::Source::Number},
                                                                            {"Item", Comparer::Source::Item},
                                                                            {"Reference", Comparer::Source::Reference}};
};
