#pragma once
// Hands a frame to the backend behind it only when it differs from the last one handed on: the
// window then draws nothing while nothing on screen changes (an idle level), and keeps showing
// the last frame. Each frame's calls are recorded and compared with the previous frame's; a
// screenshot, a change of size or an explicit Invalidate() always passes the frame on.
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

  RenderBackend& inner_;
  Frame frame_, shown_;
  bool passing_ = false;
  bool invalid_ = true;
  int drawn_ = 0, skipped_ = 0;
};

}  // namespace engine
