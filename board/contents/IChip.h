#pragma once
// Content that falls. Carries the falling state that the chip's falling routine moves.
#include "board/contents/ISlotContent.h"
#include "engine/Math.h"

class IChip : public ISlotContent {
 public:
  // Falling state.
  float velocity = 0;         // units per second; 0 at rest
  bool falling = false;       // away from the centre of its slot
  float _velocityBuffer = 0;  // the part of this frame's travel not made yet
  float threshold = 0;        // squared distance to the centre below which the next slot is asked
  float v = 0;                // length of the current sub-step
  engine::Vector3 moveVector;
  bool toLand = true;  // play the landing when the chip next comes to rest

  // Landing feedback: the clip "Landing", and its sound while the chip is in play.
  virtual void OnLand();

  // The chip's live slot lets it go.
  void ParentRemove();
  // Moves the chip's local position to zero, 4 x the fixed step per frame.
  engine::Routine Move();

  // The falling routine, started under this name whenever the chip is enabled; others stop and
  // restart it by the name.
  static constexpr const char* physicsRoutine = "ChipPhysics";
  void OnEnable() override;
  void ResetForReuse() override;
  engine::Routine ChipPhysics();
  // Asks the session physic for a target and, when there is one, moves the chip there.
  bool GravityMove();
};
