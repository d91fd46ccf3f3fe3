#pragma once
// A vertical pointer drag that starts with a press inside a rectangle and runs while the button
// is held: each frame it tells how far the pointer moved since the last frame, in the units of
// the dragged object (its world scale taken out), upwards positive.
namespace engine {

class UIRect;

class PointerDrag {
 public:
  // Call once a frame; 0 when no drag runs, on the press that starts one, or without a scale.
  float Step(const UIRect& area);
  bool dragging() const { return dragging_; }

 private:
  bool dragging_ = false;
  float lastPointer_ = 0;
};

}  // namespace engine
