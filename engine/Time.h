#pragma once
// The frame clocks: scaled, unscaled and fixed step. Driven by the world's frame loop.
namespace engine {

struct Time {
  static inline double time = 0;          // scaled game time since start
  static inline double unscaledTime = 0;  // real time since start
  static inline float deltaTime = 0;      // scaled time of this frame
  static inline float unscaledDeltaTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.f / 3.f;  // longer frames are clamped
  static inline float timeScale = 1;
  static inline long frameCount = 0;
  static inline bool inFixedStep = false;
  static void Reset() {
    time = unscaledTime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
    inFixedStep = false;
  }
};

}  // namespace engine
