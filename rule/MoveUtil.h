#pragma once
// Moves or scales one scene object toward a target over several frames, then calls an optional
// completion action. Every motion is a routine on one host component; the routines started for
// each object are kept, so the motion of one object, or all motion, can be stopped. The goal
// counters pop in with ScaleSmoothTo, and every level session starts with Clear.
#include <functional>
#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class MoveUtil : public engine::Component {
 public:
  enum class EMove : int { Curvel = 0, Line = 1, Smooth = 2, Flash = 3 };
  enum class EScale : int { To = 0, Smooth = 1, Flash = 2 };
  using Done = std::function<void()>;

  // Curved homing move: from rest the object turns ever faster toward the target while it speeds
  // up along its own up axis, and is put on the target once it is within √0.1 of it in the plane.
  // With `randomDirection` it starts turned to a random whole angle.
  static void MoveCurvel(engine::Transform* tfMove, engine::Vector3 target, float speed, Done done = {},
                         float delay = 0, bool randomDirection = false);
  // Straight move at constant speed (world units a second), smoothed move, accelerating move.
  static void MoveLine(engine::Transform* tfMove, engine::Vector3 target, float speed, Done done = {}, float delay = 0);
  static void MoveSmooth(engine::Transform* tfMove, engine::Vector3 target, float moveTime, Done done = {},
                         float delay = 0);
  static void MoveFlash(engine::Transform* tfMove, engine::Vector3 target, float speed, Done done = {},
                        float delay = 0);
  // The same laws for the local scale.
  static void ScaleTo(engine::Transform* tfMove, engine::Vector3 target, float speed, Done done = {}, float delay = 0);
  static void ScaleSmoothTo(engine::Transform* tfMove, engine::Vector3 target, float smoothTime, Done done = {},
                            float delay = 0);
  static void ScaleFlashTo(engine::Transform* tfMove, engine::Vector3 target, float speed, Done done = {},
                           float delay = 0);

  // Makes another component the host of the routines.
  static void Init(engine::Component* host);
  // Stops every routine started for the object; their completion actions are not called.
  static void StopTranform(engine::Transform* tf);
  // Stops every routine of the host.
  static void StopMove();
  // StopMove, then forgets every object.
  static void Clear();

  // The objects in motion (or whose routines have not been cleaned yet).
  static size_t TrackedCount() { return table().size(); }

  void Awake() override;

 private:
  enum class Law { Line, Smooth, Flash };
  using Table =
      std::map<engine::Transform*, std::pair<engine::Ref<engine::Transform>, std::vector<engine::RoutineHandle>>>;
  static Table& table();
  static engine::Ref<engine::Component>& host();
  static void Start(engine::Transform* tfMove, engine::Vector3 target, float speed, Done done, float delay, Law law,
                    bool scale);
  // Checks the host and the object, starts the routine and keeps its handle for the object.
  static void Track(engine::Transform* tfMove, const std::function<engine::Routine()>& make);
  static engine::Routine RunCurvel(engine::Ref<engine::Transform> tfMove, engine::Vector3 target, float speed,
                                   Done done, float delay, bool randomDirection);
  static engine::Routine Run(engine::Ref<engine::Transform> tfMove, engine::Vector3 target, float speed, Done done,
                             float delay, Law law, bool scale);
  engine::Routine Cleaning();
};
