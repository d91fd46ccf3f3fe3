#pragma once
// The intro-video scene of the very first run ("VideoPlayer"): it plays the intro on the screen
// (CustomVideoSize sizes it) and goes on to the menu when it ends.
#include "engine/GameObject.h"
#include "engine/Routine.h"

class IntroScene : public engine::Component {
 public:
  static constexpr const char* kSceneName = "VideoPlayer";

  void Start() override;
  // The end of the intro: the menu loads.
  void EndVideo();

  static void Register();

 private:
  engine::Routine Play();
  bool ended_ = false;
};
