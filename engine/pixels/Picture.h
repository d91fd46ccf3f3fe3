#pragma once
// A picture whose pixels the game reads and writes (the puzzle pieces cut from a picture): RGBA
// pixels in rows counted upward from the bottom, read from a PNG resource through SDL surfaces,
// and published for drawing as a live texture by name (engine/render/LiveTexture).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Pixel32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel32&) const = default;
};

class Picture {
 public:
  Picture() = default;
  // `width` x `height` transparent pixels (an empty picture for sizes below 1).
  Picture(int width, int height);

  // The PNG of a resource path ("PuzzleData/picture_0"); nothing, with the reason in `error`,
  // when it is missing, does not read, or is larger than kMaxSide on a side.
  static std::optional<Picture> Load(const std::string& path, std::string* error = nullptr);
  static constexpr int kMaxSide = 4096;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  const std::vector<Pixel32>& GetPixels() const { return pixels_; }
  // The block of `w` x `h` pixels whose lower-left pixel is column x, row y. Pixels of the block
  // outside the picture take the nearest edge pixel (an empty picture gives transparent ones).
  std::vector<Pixel32> GetPixels(int x, int y, int w, int h) const;
  // Replaces every pixel; false (nothing changed) when the count is not width x height.
  bool SetPixels(std::vector<Pixel32> pixels);
  Pixel32 At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  // Publishes the pixels as the live texture `name` (rows turned to count from the top).
  void Apply(const std::string& name) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel32> pixels_;
};

}  // namespace engine
