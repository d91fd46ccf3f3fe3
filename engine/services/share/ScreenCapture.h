#pragma once
// The screen capture the game asks for: the next frame the window draws is written to a PNG
// file. Without a window (headless) nothing draws, so a capture never produces its file.
#include <optional>
#include <string>

namespace engine {
class RenderSystem;
}

namespace engine::services {

class ScreenCapture {
 public:
  // The window's drawer, while it draws (none: no capture can be made).
  static void SetRenderer(RenderSystem* renderer);
  // Asks for the next drawn frame at `path`; false when there is nothing that draws.
  static bool Request(const std::string& path);
  // Whether the last request was written; nothing while it is still to be taken.
  static std::optional<bool> Result();
};

}  // namespace engine::services
