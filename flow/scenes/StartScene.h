#pragma once
// The first scene of the game until the menu with its map is built: the top bar, the title and
// two buttons, one for the help of the start boosters and one for the game's version. The back
// key closes the top popup, or asks whether to quit when none is open.
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/scenes/BaseScene.h"

class StartScene : public BaseScene {
 public:
  static constexpr const char* kSceneName = "StartScene";

  engine::Ref<engine::Button> btnHelp, btnAbout;
  engine::Ref<engine::Label> txtTitle;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(BaseScene::Fields(),
                          std::tuple{Field("btnHelp", &StartScene::btnHelp), Field("btnAbout", &StartScene::btnAbout),
                                     Field("txtTitle", &StartScene::txtTitle)});
  }

  void Start() override;
  void Update() override;

  void OnHelp();
  void OnAbout();

  // Registers the scene with the world: it is built from the template "Scenes/StartScene".
  static void Register();
};
