/*
 * Records a frame's calls in frame_ and decides at EndFrame what reaches the inner backend:
 * nothing when the frame equals shown_, the changed region when Region finds one, otherwise the
 * whole frame. After that the two frames swap roles. passing_ means the inner backend has already
 * begun this frame; from then on Record hands over each further call at once, which is how drawing
 * goes on after a screenshot taken in mid-frame.
 */
#include "engine/render/ChangedFrameBackend.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

// Pixels added around a changed call's bounds: the backends round edges outwards and smooth them.
constexpr float kMargin = 2;
// A region larger than this share of the screen is drawn as a whole frame.
constexpr float kWholeShare = 0.6f;

// Starts inside out, so the first Add sets all four edges and bounds without points count as
// empty.
struct Bounds {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool Empty() const { return x1 < x0 || y1 < y0; }
};

// The screen a sprite covers: its rectangle, turned about its pivot.
void Cover(const SpriteDraw& d, Bounds& b) {
  const Rect& r = d.screen;
  if (d.rotation == 0) {
    b.Add(r.x, r.y);
    b.Add(r.x + r.width, r.y + r.height);
    return;
  }
  const float cx = r.x + d.pivot.x * r.width, cy = r.y + d.pivot.y * r.height;
  const float a = d.rotation * 3.14159265358979f / 180.f, c = std::cos(a), s = std::sin(a);
  // All four corners are turned, since any of them may become the outermost. A 100 x 20 rectangle
  // at 0, 0 turned 90 degrees about its centre covers x 40 to 60 and y -40 to 60.
  for (const auto& [px, py] : {std::pair{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height},
                               {r.x + r.width, r.y + r.height}}) {
    const float dx = px - cx, dy = py - cy;
    b.Add(cx + dx * c - dy * s, cy + dx * s + dy * c);
  }
}

void Cover(const GeometryDraw& d, Bounds& b) {
  for (const Vertex2D& v : d.vertices) b.Add(v.position.x, v.position.y);
}

}  // namespace

// Compares calls by position in the list, so a changed order shows up as changed calls. `region`
// is meaningful only when the result is true.
bool ChangedFrameBackend::Region(const Frame& before, const Frame& after, Rect& region) {
  if (before.clear != after.clear || before.width != after.width || before.height != after.height ||
      before.calls.size() != after.calls.size() || after.width <= 0 || after.height <= 0)
    return false;
  Bounds b;
  for (size_t i = 0; i < after.calls.size(); ++i) {
    const Call& was = before.calls[i];
    const Call& is = after.calls[i];
    if (was == is) continue;
    if (was.index() != is.index()) return false;
    if (const auto* sprite = std::get_if<SpriteDraw>(&is)) {
      // Both places count: the old one must be painted over and the new one drawn.
      Cover(*sprite, b);
      Cover(std::get<SpriteDraw>(was), b);
    } else if (const auto* mesh = std::get_if<GeometryDraw>(&is)) {
      Cover(*mesh, b);
      Cover(std::get<GeometryDraw>(was), b);
    } else {
      return false;  // a text or a clip
    }
  }
  // Bounds stay empty for changed meshes without vertices, and when no call differs.
  if (b.Empty()) return false;
  const float w = float(after.width), h = float(after.height);
  // Edges at 10.5 and 20.2 become 8 and 23: the margin of 2 is added, then both round outwards.
  // Bounds wholly off the screen clamp to a zero width or height, which still returns true and is
  // handled in EndFrame.
  const float x0 = std::clamp(std::floor(b.x0 - kMargin), 0.f, w), x1 = std::clamp(std::ceil(b.x1 + kMargin), 0.f, w);
  const float y0 = std::clamp(std::floor(b.y0 - kMargin), 0.f, h), y1 = std::clamp(std::ceil(b.y1 + kMargin), 0.f, h);
  region = Rect{x0, y0, x1 - x0, y1 - y0};
  return region.width * region.height <= kWholeShare * w * h;
}

// The inner backend hears nothing yet, as it is not known whether the frame will be drawn.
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

// The recorded calls are replayed before passing_ is set, so the calls that follow arrive in their
// drawing order.
void ChangedFrameBackend::StartPassing() {
  inner_.BeginFrame(frame_.clear, frame_.width, frame_.height);
  for (const Call& c : frame_.calls) Pass(c);
  passing_ = true;
}

bool ChangedFrameBackend::SaveScreenshot(const std::string& path) {
  // The inner backend must hold this frame's calls before it can save them. EndFrame then sees
  // passing_ and neither skips the frame nor draws it by region.
  if (!passing_) StartPassing();
  return inner_.SaveScreenshot(path);
}

void ChangedFrameBackend::EndFrame() {
  if (!passing_ && !invalid_ && frame_ == shown_) {
    ++skipped_;
    return;
  }
  double pixels = double(frame_.width) * double(frame_.height);
  Rect region;
  if (!passing_ && regions_ && Region(shown_, frame_, region)) {
    // The frames still swap, so the next one is compared with this one and not with an older
    // state.
    if (region.width <= 0 || region.height <= 0) {
      // What changed lies off the screen: nothing is drawn, the frame is the one shown now.
      std::swap(shown_, frame_);
      ++skipped_;
      return;
    }
    // When this returns false, the calls are handed on all the same and the frame is counted at
    // its full size.
    if (inner_.BeginFrameIn(frame_.clear, frame_.width, frame_.height, region)) {
      pixels = double(region.width) * double(region.height);
      ++drawnInRegion_;
    }
    for (const Call& c : frame_.calls) Pass(c);
    passing_ = true;
  }
  if (!passing_) StartPassing();
  pixels_ += pixels;
  inner_.EndFrame();
  passing_ = false;
  invalid_ = false;
  // Swapping avoids copying the calls; what frame_ now holds is stale until BeginFrame clears it.
  std::swap(shown_, frame_);
  ++drawn_;
}

}  // namespace engine
