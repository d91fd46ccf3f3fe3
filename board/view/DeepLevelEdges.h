#pragma once
// The markers at the top and the bottom of the played window of a deep level; the session emits
// them. From the level start they sit on the rows that bound the window and glide after it each
// time it moves; they disappear when the level ends.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "kit/content/ILiveContent.h"

class DeepLevelEdges : public ILiveContent {
 public:
  // Gliding speed of an edge, in slot sizes per second of unscaled time.
  static constexpr float kSlotsPerSecond = 9;

  engine::Ref<engine::Transform> top;
  engine::Ref<engine::Transform> bottom;

  static auto Fields() {
    return std::tuple{engine::Field("top", &DeepLevelEdges::top), engine::Field("bottom", &DeepLevelEdges::bottom)};
  }

  void Initialize() override;
  void OnKill() override;

  // Puts an edge `target` slot sizes straight up from the origin, at once or one frame's glide
  // towards it; true when the edge is there.
  bool MoveEdge(engine::Transform* edge, float target, bool immediate);

 private:
  engine::Routine Follow();
  // Stretches the edge pictures across the width of the board.
  void FitToBoard();
  void OnLevelStart();
  void OnLevelEnd();
};
