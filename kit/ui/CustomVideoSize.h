#pragma once
// The intro video screen: its object is scaled to cover the screen as the main camera sees it,
// its sprite shows a 720 x 1280 render target that the video player draws into, the clip's sound
// plays at the music volume (none with the music muted), and at the end of the video (EndVideo:
// the clip's end, a click on the skip button `objSkip`, or a clip that cannot be played) the skip
// button hides, the video stops and the next scene loads, so the player is never left on a black
// screen.
#include <functional>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "kit/content/SceneString.h"

class CustomVideoSize : public engine::Component {
 public:
  static constexpr int kTargetWidth = 720;
  static constexpr int kTargetHeight = 1280;

  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::GameObject> objSkip;
  std::string scene = SceneString::GameScene;  // the scene the end of the video loads

  static auto Fields() {
    return std::tuple{engine::Field("videoPlayer", &CustomVideoSize::videoPlayer),
                      engine::Field("objSkip", &CustomVideoSize::objSkip),
                      engine::Field("scene", &CustomVideoSize::scene)};
  }

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  // Hides the skip button, stops the video and loads `scene`, once.
  void EndVideo();

  // The video's volume: the stored music volume, 0 while the music is muted.
  static float Volume();
  // The render target's name (empty until the video starts).
  const std::string& target() const { return target_; }

 protected:
  // Changes to the scene the end of the video loads (the world changes scene at the frame's end).
  virtual void LoadNextScene(const std::string& name);

 private:
  bool ended_ = false;
  std::string target_;
};
