#include "flow/scenes/IntroScene.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/SceneString.h"

void IntroScene::Start() { StartCoroutine(Play(), "Intro"); }

engine::Routine IntroScene::Play() {
  // No video decoder yet: the intro ends at once.
  co_await engine::NextFrame();
  EndVideo();
}

void IntroScene::EndVideo() {
  if (ended_) return;
  ended_ = true;
  engine::World::Get().LoadScene(SceneString::MenuScene);
}

void IntroScene::Register() {
  engine::World::Get().RegisterScene(kSceneName, [] {
    try {
      engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Scenes/VideoPlayer"));
    } catch (const std::exception& e) {
      engine::Log::Error("the intro does not build: {}", e.what());
    }
  });
}
