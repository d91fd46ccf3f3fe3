#pragma once
// The part of a scaled picture that falls inside the frame, in whole texels: what a backend draws
// of a sprite that reaches out of the frame, so that it never scales more of the picture than
// shows, and the texels it draws land exactly where they would have.

namespace engine {

// One axis of a drawing: `at` and `extent` its destination in pixels, `first` and `count` its
// source texels (a texel covers extent / count pixels), `flip` when the texels run the other way
// on screen. Narrows both to the whole texels that cover [0, size); false when none do.
bool CropAxis(float& at, float& extent, int& first, int& count, bool flip, float size);

}  // namespace engine
