#pragma once
// Pictures made while the game runs (a video's current frame), drawn by name like sprites: a
// sprite name that is a live texture draws its latest pixels. Each change raises its version, so
// a drawing backend uploads it again only when it changed.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct LiveTexture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
  long version = 0;
};

class LiveTextures {
 public:
  // Replaces the pixels of `name` (made on first use).
  static void Set(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  // Makes `name` a render target of `width` x `height` opaque black pixels (or clears it to that),
  // which a video player then draws into at that size.
  static void Create(const std::string& name, int width, int height);
  // `name` to be written in place (its version is raised, so it is uploaded again); none when
  // there is no such texture.
  static LiveTexture* Edit(const std::string& name);
  static const LiveTexture* Find(const std::string& name);
  static void Remove(const std::string& name);
};

}  // namespace engine
