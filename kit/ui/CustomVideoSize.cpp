#include "kit/ui/CustomVideoSize.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

void CustomVideoSize::OnEnable() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || engine::Screen::height <= 0) return;
  const float size = camera->orthographicSize;
  auto& scale = transform()->localScale;
  scale.x = 2 * size * float(engine::Screen::width) / float(engine::Screen::height);
  scale.y = 2 * size;
}

void CustomVideoSize::Start() {
  if (!videoPlayer) return;
  // The pictures go to a texture of this object's own, which its sprite shows.
  const std::string target = "video:" + gameObject()->name;
  videoPlayer->targetTexture = target;
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->sprite = target;
  videoPlayer->loopPointReached = [this] { EndVideo(); };
  videoPlayer->errorReceived = [this](const std::string&) { EndVideo(); };
  videoPlayer->Play();
}

void CustomVideoSize::EndVideo() {
  if (ended_) return;
  ended_ = true;
  if (objSkip) objSkip->SetActive(false);
  if (videoPlayer) videoPlayer->Stop();
  if (loadScene) loadScene(scene);
  else engine::World::Get().LoadScene(scene);
}
