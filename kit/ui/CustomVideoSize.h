#pragma once
// The intro video screen: its object is scaled to cover the screen as the main camera sees it;
// at the end of the video (EndVideo) the skip button hides and the game scene loads.
#include <functional>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class CustomVideoSize : public engine::Component {
 public:
  engine::Ref<engine::GameObject> objSkip;

  // Loads a scene through the scene-loading screen (the game flow sets it); until then the world
  // changes scene directly.
  static inline std::function<void(const std::string&)> loadScene;

  static auto Fields() { return std::tuple{engine::Field("objSkip", &CustomVideoSize::objSkip)}; }

  void OnEnable() override;
  void EndVideo();
};
