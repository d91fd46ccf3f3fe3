#pragma once
// A view condition on player values: compares two values (numbers, named player values or item
// counts) and shows or hides its targets, or locks or unlocks their buttons, by the result.
// Refreshes at start, whenever it is enabled and whenever the item counters refresh.
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "kit/values/ItemID.h"

class ItemMask : public engine::Component {
 public:
  enum class ComparisonSource { Number = 0, Reference = 1, Item = 2 };
  enum class ComparisonOperator { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };
  enum class ComparisonAction { Deactivate = 0, LockButton = 1 };

  struct Value {
    ComparisonSource source = ComparisonSource::Number;
    int value = 0;
    std::string reference;
    ItemID compareItemID = ItemID::coin;
    // `value`, the named player value, or the player's count of the item.
    int Get() const;
    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("source", &Value::source), Field("value", &Value::value),
                        Field("reference", &Value::reference), Field("compareItemID", &Value::compareItemID)};
    }
  };

  Value A;
  Value B;
  ComparisonOperator mustBe = ComparisonOperator::Less;
  bool allChild = false;
  std::vector<engine::Ref<engine::GameObject>> targets;
  ComparisonAction action = ComparisonAction::Deactivate;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("A", &ItemMask::A),
                      Field("B", &ItemMask::B),
                      Field("mustBe", &ItemMask::mustBe),
                      Field("allChild", &ItemMask::allChild),
                      Field("targets", &ItemMask::targets),
                      Field("action", &ItemMask::action)};
  }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Refresh();
  // The comparison of A with B (false for an operator without a meaning).
  bool Result() const;
};

template <>
struct engine::EnumNames<ItemMask::ComparisonSource> {
  static constexpr bool defined = true;
  using T = ItemMask::ComparisonSource;
  static constexpr std::pair<std::string_view, T> names[] = {
      {"Number", T::Number}, {"Reference", T::Reference}, {"Item", T::Item}};
};
template <>
struct engine::EnumNames<ItemMask::ComparisonOperator> {
  static constexpr bool defined = true;
  using T = ItemMask::ComparisonOperator;
  static constexpr std::pair<std::string_view, T> names[] = {{"Less", T::Less},
                                                             {"Greater", T::Greater},
                                                             {"Equal", T::Equal},
                                                             {"EqualLess", T::EqualLess},
                                                             {"EqualGreater", T::EqualGreater}};
};
template <>
struct engine::EnumNames<ItemMask::ComparisonAction> {
  static constexpr bool defined = true;
  using T = ItemMask::ComparisonAction;
  static constexpr std::pair<std::string_view, T> names[] = {{"Deactivate", T::Deactivate},
                                                             {"LockButton", T::LockButton}};
};
