/*
 * Records draw calls instead of drawing them, so that they can be looked up afterwards. The draw
 * methods get their entry from Add, which stamps it with its order and the clip in force, and then
 * copy in what they were given. The entries outlive EndFrame and go at the next BeginFrame, as do
 * the pointers the Find methods return.
 */
#include "engine/render/HeadlessBackend.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

void HeadlessBackend::BeginFrame(Color clear, int width, int height) {
  calls_.clear();
  clips_.clear();
  clear_ = clear;
  width_ = width;
  height_ = height;
}

DrawCall& HeadlessBackend::Add(DrawKind kind) {
  DrawCall& c = calls_.emplace_back();
  c.kind = kind;
  c.order = int(calls_.size()) - 1;
  // The top of the stack is enough, as PushClip has already cut it to the clips below. Without a
  // clip the entry keeps its default.
  if (!clips_.empty()) c.clip = clips_.back();
  return c;
}

void HeadlessBackend::DrawSprite(const SpriteDraw& d) {
  DrawCall& c = Add(DrawKind::Sprite);
  c.sprite = d.sprite;
  c.screen = d.screen;
  c.color = d.tint;
  c.source = d.source;
  c.rotation = d.rotation;
  c.flipX = d.flipX;
  c.flipY = d.flipY;
  c.hue = d.hue;
  c.saturation = d.saturation;
  c.value = d.value;
}

void HeadlessBackend::DrawText(const TextDraw& d) {
  DrawCall& c = Add(DrawKind::Text);
  c.screen = d.screen;
  // Runs are joined so that FindText can match words that cross from one run to the next; the
  // colour is that of the first run alone.
  for (auto& r : d.runs) c.text += r.text;
  if (!d.runs.empty()) c.color = d.runs.front().color;
  c.textDraw = d;
}

void HeadlessBackend::DrawGeometry(const GeometryDraw& d) {
  DrawCall& c = Add(DrawKind::Geometry);
  c.sprite = d.texture;
  // A mesh has no rectangle of its own, so the box around its vertices serves as one. Without
  // vertices, screen and colour keep their defaults.
  if (!d.vertices.empty()) {
    float x0 = d.vertices[0].position.x, x1 = x0, y0 = d.vertices[0].position.y, y1 = y0;
    for (auto& v : d.vertices) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    c.screen = {x0, y0, x1 - x0, y1 - y0};
    c.color = d.vertices[0].color;
  }
  c.geometry = d;
}

// A clip can only narrow the one around it: x 0 to 100 followed by 50 to 150 leaves 50 to 100.
void HeadlessBackend::PushClip(Rect r) { clips_.push_back(clips_.empty() ? r : Intersection(clips_.back(), r)); }

void HeadlessBackend::PopClip() {
  // Popping an empty vector is undefined, so a surplus pop is logged and ignored.
  if (clips_.empty()) {
    Log::Error("clip stack popped more often than pushed");
    return;
  }
  clips_.pop_back();
}

void HeadlessBackend::EndFrame() {
  if (!clips_.empty()) Log::Error("frame ended with {} clip rectangles still pushed", clips_.size());
  // Clips left over are dropped after the error, and the frame still counts.
  clips_.clear();
  ++frames_;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
  Log::Warn("no screenshot written to '{}': the headless backend has no pixels", path);
  return false;
}

std::vector<const DrawCall*> HeadlessBackend::Find(DrawKind kind) const {
  std::vector<const DrawCall*> out;
  for (auto& c : calls_)
    if (c.kind == kind) out.push_back(&c);
  return out;
}

const DrawCall* HeadlessBackend::FindSprite(const std::string& name) const {
  for (auto& c : calls_)
    if (c.kind == DrawKind::Sprite && c.sprite == name) return &c;
  return nullptr;
}

const DrawCall* HeadlessBackend::FindText(const std::string& text) const {
  // Matches any part of the text and returns the earliest drawn; an empty search text matches the
  // first text call.
  for (auto& c : calls_)
    if (c.kind == DrawKind::Text && c.text.find(text) != std::string::npos) return &c;
  return nullptr;
}

}  // namespace engine
