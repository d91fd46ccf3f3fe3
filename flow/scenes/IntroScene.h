#pragma once
// The intro-video scene of the very first run ("VideoPlayer"): its video screen (CustomVideoSize
// with a video player) plays the intro sized to the screen and goes on to the menu when it ends,
// or at once, with a logged error, when the clip cannot be played.
class IntroScene {
 public:
  static constexpr const char* kSceneName = "VideoPlayer";
  static constexpr const char* kClip = "Videos/intro.webm";

  static void Register();
};
