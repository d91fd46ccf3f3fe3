/*
 * Moves pixels between picture files, memory and live textures. Memory counts rows from the
 * bottom, while surfaces and published textures count from the top, so Load and Apply each turn
 * the rows over. Changes made through SetPixels stay in memory until Apply is called. The pixel
 * count stays width x height throughout, which At relies on, as it checks no bounds.
 */
#include "engine/pixels/Picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "engine/Resources.h"
#include "engine/render/LiveTexture.h"

namespace engine {

Picture::Picture(int width, int height) {
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), Pixel32{});
}

std::optional<Picture> Picture::Load(const std::string& path, std::string* error) {
  // The reason is written only when the caller passed a place for it; a successful load leaves
  // `error` untouched.
  auto fail = [&](const std::string& why) -> std::optional<Picture> {
    if (error) *error = why;
    return std::nullopt;
  };
  const std::optional<std::string> file = Resources::Resolve(path);
  if (!file) return fail("no picture '" + path + "'");
  SDL_Surface* raw = IMG_Load(file->c_str());
  if (!raw) return fail("picture '" + path + "' does not read: " + IMG_GetError());
  // RGBA32 means the bytes lie in memory as r, g, b, a on any machine, which the copy below
  // depends on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return fail("picture '" + path + "' cannot be converted: " + SDL_GetError());
  if (s->w < 1 || s->h < 1 || s->w > kMaxSide || s->h > kMaxSide) {
    // Built before the surface is freed, because it reads the surface's size.
    const std::string why = "picture '" + path + "' is " + std::to_string(s->w) + " x " + std::to_string(s->h) +
                            ", outside 1.." + std::to_string(kMaxSide);
    SDL_FreeSurface(s);
    return fail(why);
  }
  Picture p(s->w, s->h);
  SDL_LockSurface(s);
  const auto* bytes = static_cast<const std::uint8_t*>(s->pixels);
  // In a picture 3 rows high, row 0 comes from surface row 2. Rows are stepped by pitch, since a
  // surface row may be longer than its pixels.
  for (int row = 0; row < s->h; ++row) {
    // The surface counts rows from the top.
    const std::uint8_t* src = bytes + size_t(s->h - 1 - row) * size_t(s->pitch);
    for (int x = 0; x < s->w; ++x)
      p.pixels_[size_t(row) * size_t(s->w) + size_t(x)] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return p;
}

// In a picture 4 wide, a block at x = -1 with w = 3 reads columns 0, 0 and 1.
std::vector<Pixel32> Picture::GetPixels(int x, int y, int w, int h) const {
  std::vector<Pixel32> out;
  if (w < 1 || h < 1) return out;
  out.resize(size_t(w) * size_t(h));
  // An empty picture must leave here: its clamp range would run from 0 to -1, which std::clamp
  // does not allow.
  if (empty()) return out;
  for (int row = 0; row < h; ++row) {
    const int sy = std::clamp(y + row, 0, height_ - 1);
    for (int col = 0; col < w; ++col)
      out[size_t(row) * size_t(w) + size_t(col)] = At(std::clamp(x + col, 0, width_ - 1), sy);
  }
  return out;
}

bool Picture::SetPixels(std::vector<Pixel32> pixels) {
  if (pixels.size() != pixels_.size()) return false;
  pixels_ = std::move(pixels);
  return true;
}

void Picture::Apply(const std::string& name) const {
  std::vector<std::uint8_t> rgba(pixels_.size() * 4);
  for (int row = 0; row < height_; ++row)
    for (int x = 0; x < width_; ++x) {
      const Pixel32 p = At(x, height_ - 1 - row);
      std::uint8_t* d = &rgba[(size_t(row) * size_t(width_) + size_t(x)) * 4];
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      d[3] = p.a;
    }
  LiveTextures::Set(name, width_, height_, std::move(rgba));
}

}  // namespace engine
