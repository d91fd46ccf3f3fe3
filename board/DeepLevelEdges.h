#pragma once
// The markers at the top and the bottom of the played window of a deep level; the session emits
// them. They follow the window as it moves.
#include "engine/GameObject.h"
#include "kit/ILiveContent.h"

class DeepLevelEdges : public ILiveContent {
 public:
  engine::Ref<engine::Transform> top;
  engine::Ref<engine::Transform> bottom;

  static auto Fields() {
    return std::tuple{engine::Field("top", &DeepLevelEdges::top), engine::Field("bottom", &DeepLevelEdges::bottom)};
  }
};
