#pragma once
// Hands a frame to the backend behind it only when it differs from the last one handed on: the
// window then draws nothing while nothing on screen changes (an idle level), and keeps showing
// the last frame. Each frame's calls are recorded and compared with the previous frame's; a
// screenshot, a change of size or an explicit Invalidate() always passes the frame on whole.
// When the two frames hold the same calls but for some sprites or meshes (a menu's animated
// button, a popup's glow), and the backend keeps its last picture, only the region those covered
// in either frame is drawn again (BeginFrameIn): every call is handed on, cut to the region. A
// changed text, clip, or number of calls draws the frame whole.
#include <string>
#include <variant>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class ChangedFrameBackend : public RenderBackend {
 public:
  explicit ChangedFrameBackend(RenderBackend& inner) : inner_(inner) {}

  void BeginFrame(Color clear, int width, int height) override;
  void DrawSprite(const SpriteDraw& draw) override { Record(draw); }
  void DrawText(const TextDraw& draw) override { Record(draw); }
  void DrawGeometry(const GeometryDraw& draw) override { Record(draw); }
  void PushClip(Rect screen) override { Record(Clip{screen}); }
  void PopClip() override { Record(Unclip{}); }
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;

  // The next frame is handed on whatever it holds (the window was uncovered, say).
  void Invalidate() { invalid_ = true; }
  int framesDrawn() const { return drawn_; }
  int framesSkipped() const { return skipped_; }
  // Of the frames drawn, those drawn in a region only; and the pixels of every frame drawn, whole
  // frames at their full size.
  int framesDrawnInRegion() const { return drawnInRegion_; }
  double pixelsDrawn() const { return pixels_; }
  // Region drawing can be turned off (every changed frame is then drawn whole).
  void SetRegions(bool on) { regions_ = on; }

 private:
  struct Clip {
    Rect screen;
    bool operator==(const Clip&) const = default;
  };
  struct Unclip {
    bool operator==(const Unclip&) const = default;
  };
  using Call = std::variant<SpriteDraw, TextDraw, GeometryDraw, Clip, Unclip>;
  struct Frame {
    Color clear;
    int width = 0, height = 0;
    std::vector<Call> calls;
    bool operator==(const Frame&) const = default;
  };

  template <class T>
  void Record(const T& call) {
    frame_.calls.emplace_back(call);
    if (passing_) Pass(frame_.calls.back());
  }
  void Pass(const Call& call);
  // Starts the frame on the backend behind and hands it the calls so far.
  void StartPassing();

  // The region of the screen where two frames differ, when they differ only in sprites and
  // meshes; false when the frame must be drawn whole.
  static bool Region(const Frame& before, const Frame& after, Rect& region);

  RenderBackend& inner_;
  Frame frame_, shown_;
  bool passing_ = false;
  bool invalid_ = true;
  bool regions_ = true;
  int drawn_ = 0, skipped_ = 0, drawnInRegion_ = 0;
  double pixels_ = 0;
};

}  // namespace engine
