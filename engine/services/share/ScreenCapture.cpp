/*
 * Passes capture requests on to the renderer that was last set, through one process-wide pointer
 * that it does not own.
 */
#include "engine/services/share/ScreenCapture.h"

#include "engine/render/RenderSystem.h"

namespace engine::services {

namespace {
RenderSystem*& Renderer() {
  static RenderSystem* renderer = nullptr;
  return renderer;
}
}  // namespace

void ScreenCapture::SetRenderer(RenderSystem* renderer) { Renderer() = renderer; }

bool ScreenCapture::Request(const std::string& path) {
  if (!Renderer()) return false;
  Renderer()->RequestScreenshot(path);
  return true;
}

std::optional<bool> ScreenCapture::Result() {
  // Without a renderer the result is a definite false, so a caller that polls does not wait for
  // good.
  if (!Renderer()) return false;
  return Renderer()->screenshotResult();
}

}  // namespace engine::services
