#pragma once
// What the board shows but does not draw itself: the points a hit scores, the icon of a
// collected piece flying to its goal counter, a counter's bump when it appears. The effects of
// the rule layer answer it (rule/effects/BoardOverlay); until they are installed, nothing is
// shown and a flight arrives at once, so the board's counts never wait on a picture.
#include <functional>

#include "board/contents/ItemColor.h"
#include "engine/Math.h"

class ILiveContent;
class ISlotContent;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class IBoardOverlay {
 public:
  // One flying icon of a collected piece, for the effect that carries it.
  struct CollectionFlight {
    ILiveContent* effect = nullptr;      // the effect, emitted and placed at the piece
    ISlotContent* content = nullptr;     // the collected piece
    engine::GameObject* icon = nullptr;  // an animated icon to carry instead of the piece's look
    engine::Transform* target = nullptr;
    std::function<void()> onReach;  // to run when the icon arrives
  };

  virtual ~IBoardOverlay() = default;

  // The points of a hit, shown at a world position in the piece's colour.
  virtual void ShowScore(int /*points*/, engine::Vector3 /*pos*/, ItemColor /*color*/, float /*scale*/) {}
  // Gives the effect its icon, aims it at the target, hooks its arrival and plays it. Without
  // effects the effect goes and the flight arrives at once.
  virtual void LaunchCollectionFlight(const CollectionFlight& flight);
  // Scales a transform smoothly to a size, then calls `done`; without effects it is set at once.
  virtual void ScaleSmoothTo(engine::Transform* t, engine::Vector3 to, float smooth, std::function<void()> done);

  // The feedback in use: the one installed, else a silent stand-in.
  static IBoardOverlay& Get();
  static void Use(IBoardOverlay* feedback);
  // The one installed, or none.
  static IBoardOverlay* Current();
};
