/*
 * Fits the video object to the camera's view, sends the player's pictures through a named render
 * target to the sprite, and brings every way of ending to EndVideo. Start creates the target and
 * OnDestroy removes it.
 */
#include "kit/ui/CustomVideoSize.h"

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LiveTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "kit/audio/AudioAssistant.h"

void CustomVideoSize::OnEnable() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || engine::Screen::height <= 0) return;
  const float size = camera->orthographicSize;
  auto& scale = transform()->localScale;
  // An orthographic size is half the view's height: size 5 on a 720 x 1280 screen gives a scale of
  // 5.625 by 10.
  scale.x = 2 * size * float(engine::Screen::width) / float(engine::Screen::height);
  scale.y = 2 * size;
}

float CustomVideoSize::Volume() {
  if (engine::PlayerPrefs::GetInt(AudioAssistant::kMuteKey, 0) == 1) return 0;
  return AudioAssistant::musicVolume();
}

void CustomVideoSize::Start() {
  if (objSkip)
    if (auto* skip = objSkip->GetComponent<engine::Button>()) {
      // The listener holds a Ref, not a bare pointer, so a click after this component has gone
      // does nothing.
      engine::Ref<CustomVideoSize> self = this;
      skip->onClick.AddListener([self] {
        if (CustomVideoSize* video = self.get()) video->EndVideo();
      });
    }
  if (!videoPlayer) return;
  // The pictures go to a render target of this object's own, which its sprite shows.
  target_ = "video:" + gameObject()->name;
  engine::LiveTextures::Create(target_, kTargetWidth, kTargetHeight);
  videoPlayer->targetTexture = target_;
  if (auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>()) sprite->sprite = target_;
  videoPlayer->SetVolume(Volume());
  // Both callbacks are in place before Play, so a failure raised while starting also reaches
  // EndVideo.
  videoPlayer->loopPointReached = [this] { EndVideo(); };
  videoPlayer->errorReceived = [this](const std::string&) { EndVideo(); };
  videoPlayer->Play();
}

// The render target goes with the screen.
void CustomVideoSize::OnDestroy() {
  if (!target_.empty()) engine::LiveTextures::Remove(target_);
}

void CustomVideoSize::EndVideo() {
  // Skip, clip end and error can follow one another; only the first loads the scene.
  if (ended_) return;
  ended_ = true;
  if (objSkip) objSkip->SetActive(false);
  if (videoPlayer) videoPlayer->Stop();
  LoadNextScene(scene);
}

void CustomVideoSize::LoadNextScene(const std::string& name) { engine::World::Get().LoadScene(name); }
