#pragma once
// Draws into an SDL window: sprites from resources/Sprites/<name>.svg or .png (SVG pictures are
// rasterised near the size they are drawn at), text through SDL_ttf with a font that covers
// Latin, Japanese and Korean, meshes through SDL_RenderGeometry.
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlBackend : public RenderBackend {
 public:
  // Opens a window of the given size; nothing, with SDL's reason in `error`, when no window can
  // be opened (no display, for one).
  static std::unique_ptr<SdlBackend> Open(const std::string& title, int width, int height, std::string& error);
  ~SdlBackend() override;

  void BeginFrame(Color clear, int width, int height) override;
  // With the software renderer the window's picture stays between frames, so a frame may be
  // drawn in a region only; a graphics device's renderer, or a drawing area that changed size
  // since the last frame, begins the frame whole.
  bool BeginFrameIn(Color clear, int width, int height, Rect region) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void DrawGeometry(const GeometryDraw& draw) override;
  void PushClip(Rect screen) override;
  void PopClip() override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  // Size of the drawing area in pixels.
  void OutputSize(int& width, int& height) const;
  SDL_Window* window() const;
  SDL_Renderer* renderer() const;

  struct Impl;

 private:
  SdlBackend();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
