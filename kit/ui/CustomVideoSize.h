#pragma once
// The intro video screen: its object is scaled to cover the screen as the main camera sees it,
// its sprite shows the video player's pictures, and at the end of the video (EndVideo) the skip
// button hides, the video stops and the next scene loads. A clip that cannot be played ends the
// same way at once, so the player is never left on a black screen.
#include <functional>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "kit/content/SceneString.h"

class CustomVideoSize : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::Ref<engine::GameObject> objSkip;
  std::string scene = SceneString::GameScene;  // the scene the end of the video loads

  // Loads a scene through the scene-loading screen (the game flow sets it); until then the world
  // changes scene directly.
  static inline std::function<void(const std::string&)> loadScene;

  static auto Fields() {
    return std::tuple{engine::Field("videoPlayer", &CustomVideoSize::videoPlayer),
                      engine::Field("objSkip", &CustomVideoSize::objSkip),
                      engine::Field("scene", &CustomVideoSize::scene)};
  }

  void OnEnable() override;
  void Start() override;
  void EndVideo();

 private:
  bool ended_ = false;
};
