/*
 * Declares a component that sorts one renderer by a configured layer and order, along with the
 * text names of the renderer kinds. The settings are applied in Start, so changing them afterwards
 * does not move the renderer.
 */
#pragma once
// Puts the renderer of its kind on its object into a sorting layer and order at start.
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "kit/values/SortingLayerAndOrder.h"

class SetSortingLayer : public engine::Component {
 public:
  enum class SortingLayerType { Mesh = 0, Particle = 1, Trail = 2, Sprite = 3 };

  SortingLayerType type = SortingLayerType::Sprite;
  SortingLayerAndOrder sorting;

  static auto Fields() {
    return std::tuple{engine::Field("type", &SetSortingLayer::type),
                      engine::Field("sorting", &SetSortingLayer::sorting)};
  }

  void Start() override;
};

// Stands after the class because the nested enum can be named from outside only once the class is
// complete.
template <>
struct engine::EnumNames<SetSortingLayer::SortingLayerType> {
  static constexpr bool defined = true;
  using T = SetSortingLayer::SortingLayerType;
  // A new renderer kind needs an entry here as well as a case in Start.
  static constexpr std::pair<std::string_view, T> names[] = {
      {"Mesh", T::Mesh}, {"Particle", T::Particle}, {"Trail", T::Trail}, {"Sprite", T::Sprite}};
};
