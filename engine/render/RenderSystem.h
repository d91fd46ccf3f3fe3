#pragma once
// Draws the frame: the world's renderers through the main camera, sorted by sorting layer,
// sorting order and creation, then the UI canvases over them.
#include <optional>
#include <string>

#include "engine/World.h"

namespace engine {

class RenderBackend;

class RenderSystem : public FrameDrawer {
 public:
  explicit RenderSystem(RenderBackend& backend) : backend_(backend) {}

  void DrawFrame() override;
  RenderBackend& backend() const { return backend_; }

  // The next frame drawn is also written to a PNG file.
  void RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotResult_.reset();
  }
  // Whether the last requested screenshot was written; nothing while it is still to be taken.
  std::optional<bool> screenshotResult() const { return screenshotResult_; }

 private:
  RenderBackend& backend_;
  std::string screenshotPath_;
  std::optional<bool> screenshotResult_;
};

}  // namespace engine
