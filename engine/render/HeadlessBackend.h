#pragma once
// A backend without a window: it keeps a list of every draw call of the current frame, for
// tests to read.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

enum class DrawKind { Sprite, Text, Geometry };

struct DrawCall {
  DrawKind kind = DrawKind::Sprite;
  int order = 0;       // position in the frame, from 0
  std::string sprite;  // sprite or texture name
  Rect screen;         // destination (sprites, text) or bounds of the vertices (geometry)
  Color color;         // tint, the first run's colour, or the first vertex colour
  std::string text;    // all runs joined
  Rect source{0, 0, 1, 1};
  float rotation = 0;
  bool flipX = false, flipY = false;
  float hue = 0, saturation = 1, value = 1;  // sprite recolouring
  std::optional<Rect> clip;                  // the clip in force, when there is one
  TextDraw textDraw;                         // text calls: the runs and alignment as given
  GeometryDraw geometry;                     // geometry calls: the vertices as given
};

class HeadlessBackend : public RenderBackend {
 public:
  void BeginFrame(Color clear, int width, int height) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void DrawText(const TextDraw& draw) override;
  void DrawGeometry(const GeometryDraw& draw) override;
  void PushClip(Rect screen) override;
  void PopClip() override;
  void EndFrame() override;
  // There are no pixels to write.
  bool SaveScreenshot(const std::string& path) override;

  // The calls of the frame being drawn, or of the last one once it has ended.
  const std::vector<DrawCall>& calls() const { return calls_; }
  std::vector<const DrawCall*> Find(DrawKind kind) const;
  const DrawCall* FindSprite(const std::string& name) const;
  const DrawCall* FindText(const std::string& text) const;  // the first call whose text contains it
  Color clearColor() const { return clear_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int framesDrawn() const { return frames_; }
  int clipDepth() const { return int(clips_.size()); }

 private:
  DrawCall& Add(DrawKind kind);
  std::vector<DrawCall> calls_;
  std::vector<Rect> clips_;
  Color clear_;
  int width_ = 0, height_ = 0, frames_ = 0;
};

}  // namespace engine
