#include "kit/ui/CustomVideoSize.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "kit/content/SceneString.h"

void CustomVideoSize::OnEnable() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || engine::Screen::height <= 0) return;
  const float size = camera->orthographicSize;
  auto& scale = transform()->localScale;
  scale.x = 2 * size * float(engine::Screen::width) / float(engine::Screen::height);
  scale.y = 2 * size;
}

void CustomVideoSize::EndVideo() {
  if (objSkip) objSkip->SetActive(false);
  if (loadScene) loadScene(SceneString::GameScene);
  else engine::World::Get().LoadScene(SceneString::GameScene);
}
