#pragma once
// What the game draws, frame by frame, handed to a drawing backend: the SDL window or the
// headless recorder used by tests.
//
// All coordinates are screen pixels with the origin at the bottom left, y up (as for touches).
// Sprite source rectangles and texture coordinates are fractions of the picture, also with the
// origin at the bottom left.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Horizontal part of an alignment: -1 left, 0 centre, 1 right; vertical: 1 upper, 0 middle, -1 lower.
int HorizontalOf(TextAlignment a);
int VerticalOf(TextAlignment a);

// The part two rectangles share (zero size when they do not overlap).
Rect Intersection(Rect a, Rect b);

struct SpriteDraw {
  std::string sprite;         // resource name under Sprites/
  Rect screen;                // destination before rotation
  float rotation = 0;         // degrees, counter-clockwise, about the pivot
  Vector2 pivot{0.5f, 0.5f};  // rotation centre as a fraction of `screen`
  Color tint;
  Rect source{0, 0, 1, 1};  // part of the picture drawn into `screen`
  bool flipX = false, flipY = false;
  // Recolouring of the picture before the tint: the hue turned by `hue` degrees, saturation and
  // brightness scaled by `saturation` and `value`.
  float hue = 0, saturation = 1, value = 1;
  bool Recolored() const { return hue != 0 || saturation != 1 || value != 1; }
  bool operator==(const SpriteDraw&) const = default;
};

// A piece of text in one style.
struct TextRun {
  std::string text;  // UTF-8
  Color color;
  float size = 0;  // pixels
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

struct TextDraw {
  std::vector<TextRun> runs;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  // The box the text is aligned in. Lines wrap at its width when it is wider than 0; a box of
  // zero size is an anchor point that the alignment is relative to.
  Rect screen;
  bool wrap = true;
  // Extra pixels after every character (negative draws them closer).
  float spacing = 0;
  bool operator==(const TextDraw&) const = default;
};

struct Vertex2D {
  Vector2 position;  // screen pixels
  Color color;
  Vector2 uv;  // texture coordinates, origin bottom left
  bool operator==(const Vertex2D&) const = default;
};

struct GeometryDraw {
  std::string texture;  // sprite name; empty draws plain colours
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;  // three per triangle
  bool operator==(const GeometryDraw&) const = default;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual void BeginFrame(Color clear, int width, int height) = 0;
  // Begins a frame that changes only the pixels inside `region` (screen pixels): what lies
  // outside stays as the last frame left it, and the calls that follow draw only inside. False
  // when the backend cannot keep its last frame (then the frame began whole, as BeginFrame).
  virtual bool BeginFrameIn(Color clear, int width, int height, Rect region) {
    (void)region;
    BeginFrame(clear, width, height);
    return false;
  }
  virtual void DrawSprite(const SpriteDraw& draw) = 0;
  virtual void DrawText(const TextDraw& draw) = 0;
  virtual void DrawGeometry(const GeometryDraw& draw) = 0;
  // Clip rectangles nest: each one drawn inside is cut to the ones around it.
  virtual void PushClip(Rect screen) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;
  // Writes what has been drawn so far this frame as a PNG; call before EndFrame.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
