#pragma once
// Content that falls. Carries the falling state that the chip's falling routine moves.
#include "board/contents/ISlotContent.h"
#include "engine/Math.h"

// A chip's falling flag. How many listed chips (in the live list, not yet gone) have it set is
// kept as the flag and the listing change, so that "is any chip falling" is a count, not a scan.
class FallingFlag {
 public:
  explicit FallingFlag(const ILiveContent* owner = nullptr) : owner_(owner) {}
  // A copy is a plain value of its own, counted nowhere (a lambda that returns `chip->falling`
  // makes one).
  FallingFlag(const FallingFlag& other) : on_(other.on_) {}
  FallingFlag& operator=(const FallingFlag& other) { return *this = bool(other); }
  ~FallingFlag() {
    if (counted_) --set_;
  }
  FallingFlag& operator=(bool on) {
    on_ = on;
    Recount();
    return *this;
  }
  operator bool() const { return on_; }
  // Its chip joined or left the live list.
  void Recount() {
    const bool counted = on_ && owner_ && owner_->listed();
    if (counted != counted_) set_ += counted ? 1 : -1;
    counted_ = counted;
  }
  // Listed chips whose flag is set.
  static int set() { return set_; }

 private:
  const ILiveContent* owner_ = nullptr;
  bool on_ = false;
  bool counted_ = false;
  static inline int set_ = 0;
};

class IChip : public ISlotContent {
 public:
  // Falling state.
  float velocity = 0;         // units per second; 0 at rest
  FallingFlag falling{this};  // away from the centre of its slot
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
  // Whether the chip `of`, waiting at rest, would only wait again on this fixed step. A true
  // answer parks the routine; the chip then watches everything the answer read (see ChipPhysics).
  static bool IdleAtRest(const void* of);
  // Puts the falling routine, parked at rest, back into the fixed step. It parks on the alarm of
  // its own position, which a write off the centre wakes too.
  void WakeAtRest() { transform()->localPosition.alarm().Wake(); }
  // Asks the session physic for a target and, when there is one, moves the chip there.
  bool GravityMove();

 protected:
  void OnListedChanged() override { falling.Recount(); }
  void OnRestStateChanged() override { WakeAtRest(); }
};
