#pragma once
// Shows a number as a row of digit pictures: the game manager gives the digit sprites
// (NumberSprites, which it installs), and the
// component clones its template digit (a UI image, or a sprite renderer with `isUICanvas` off)
// until it has a view per digit.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// Where the digit pictures of a number come from.
class NumberSprites {
 public:
  virtual ~NumberSprites() = default;
  // The digit sprites of a number, most significant first; none for a number below 0.
  virtual std::vector<std::string> GetNumber(int number) const = 0;
};

class ShowNumbers : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<engine::Image> img;
  std::vector<engine::Ref<engine::Image>> ListImage;
  bool isUICanvas = true;
  std::vector<std::string> listSprite;  // the digit sprites last shown

  // Installed by the game manager; without one no number has digits.
  static inline const NumberSprites* sprites = nullptr;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("sprite", &ShowNumbers::sprite), Field("spriteRenderers", &ShowNumbers::spriteRenderers),
                      Field("img", &ShowNumbers::img), Field("ListImage", &ShowNumbers::ListImage),
                      Field("isUICanvas", &ShowNumbers::isUICanvas)};
  }

  void OnShowNumber(int number);
};
