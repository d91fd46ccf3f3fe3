#pragma once
// Size of the screen in pixels. The window loop keeps it up to date; tests set it by hand.
namespace engine {

struct Screen {
  static inline int width = 540;
  static inline int height = 960;
  static float aspect() { return height > 0 ? float(width) / float(height) : 1.f; }
};

}  // namespace engine
