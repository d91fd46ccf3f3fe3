#pragma once
// A sorting layer (by its position in the engine's layer list) and an order within it.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/render/SortingLayers.h"

struct SortingLayerAndOrder {
  int layerID = 0;
  int order = 0;

  std::string layerName() const {
    std::string name = engine::SortingLayers::NameAt(layerID);
    return name.empty() ? std::string("Default") : name;
  }
  static auto Fields() {
    return std::tuple{engine::Field("layerID", &SortingLayerAndOrder::layerID),
                      engine::Field("order", &SortingLayerAndOrder::order)};
  }
};
