#pragma once
// Content that falls. Carries the falling state that the chip's falling routine moves.
#include "board/contents/ISlotContent.h"
#include "engine/Math.h"

// A chip's falling flag. How many chips have it set is kept as it changes, so that "is any chip
// falling" costs nothing while none is.
class FallingFlag {
 public:
  FallingFlag() = default;
  // A copy is a flag of its own (a lambda that returns `chip->falling` makes one).
  FallingFlag(const FallingFlag& other) : on_(other.on_) {
    if (on_) ++set_;
  }
  FallingFlag& operator=(const FallingFlag& other) { return *this = bool(other); }
  ~FallingFlag() {
    if (on_) --set_;
  }
  FallingFlag& operator=(bool on) {
    if (on != on_) set_ += on ? 1 : -1;
    on_ = on;
    return *this;
  }
  operator bool() const { return on_; }
  // Chips, live or not yet gone, whose flag is set.
  static int set() { return set_; }

 private:
  bool on_ = false;
  static inline int set_ = 0;
};

class IChip : public ISlotContent {
 public:
  // Falling state.
  float velocity = 0;         // units per second; 0 at rest
  FallingFlag falling;        // away from the centre of its slot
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
  // Whether the chip `of`, waiting at rest, would only wait again on this fixed step.
  static bool IdleAtRest(const void* of);
  // Asks the session physic for a target and, when there is one, moves the chip there.
  bool GravityMove();
};
