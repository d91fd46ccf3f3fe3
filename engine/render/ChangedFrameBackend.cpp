#include "engine/render/ChangedFrameBackend.h"

#include <type_traits>
#include <utility>

namespace engine {

void ChangedFrameBackend::BeginFrame(Color clear, int width, int height) {
  frame_.clear = clear;
  frame_.width = width;
  frame_.height = height;
  frame_.calls.clear();
  passing_ = false;
}

void ChangedFrameBackend::Pass(const Call& call) {
  std::visit(
      [this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, SpriteDraw>) inner_.DrawSprite(c);
        else if constexpr (std::is_same_v<T, TextDraw>) inner_.DrawText(c);
        else if constexpr (std::is_same_v<T, GeometryDraw>) inner_.DrawGeometry(c);
        else if constexpr (std::is_same_v<T, Clip>) inner_.PushClip(c.screen);
        else inner_.PopClip();
      },
      call);
}

void ChangedFrameBackend::StartPassing() {
  inner_.BeginFrame(frame_.clear, frame_.width, frame_.height);
  for (const Call& c : frame_.calls) Pass(c);
  passing_ = true;
}

bool ChangedFrameBackend::SaveScreenshot(const std::string& path) {
  if (!passing_) StartPassing();
  return inner_.SaveScreenshot(path);
}

void ChangedFrameBackend::EndFrame() {
  if (!passing_ && (invalid_ || !(frame_ == shown_))) StartPassing();
  if (!passing_) {
    ++skipped_;
    return;
  }
  inner_.EndFrame();
  passing_ = false;
  invalid_ = false;
  std::swap(shown_, frame_);
  ++drawn_;
}

}  // namespace engine
