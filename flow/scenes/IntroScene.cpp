/*
 * Registers the builder of the intro scene, which instantiates the scene's template.
 */
#include "flow/scenes/IntroScene.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/SceneString.h"

void IntroScene::Register() {
  engine::World::Get().RegisterScene(kSceneName, [] {
    try {
      engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Scenes/VideoPlayer"));
    } catch (const std::exception& e) {
      engine::Log::Error("the intro does not build: {}", e.what());
      // Going to the menu instead keeps a failed build from stopping the first run here.
      engine::World::Get().LoadScene(SceneString::MenuScene);
    }
  });
}
