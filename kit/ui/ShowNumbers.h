#pragma once
// Shows a number as a row of digit pictures: the game manager gives the digit sprites, and the
// component clones its template digit (a UI image, or a sprite renderer with `isUICanvas` off)
// until it has a view per digit.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

class ShowNumbers : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<engine::Image> img;
  std::vector<engine::Ref<engine::Image>> ListImage;
  bool isUICanvas = true;
  std::vector<std::string> listSprite;  // the digit sprites last shown

  // The digit sprites of a number, most significant first (the game manager sets it); until then
  // no number has digits.
  static inline std::function<std::vector<std::string>(int)> getNumber = [](int) { return std::vector<std::string>{}; };

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("sprite", &ShowNumbers::sprite), Field("spriteRenderers", &ShowNumbers::spriteRenderers),
                      Field("img", &ShowNumbers::img), Field("ListImage", &ShowNumbers::ListImage),
                      Field("isUICanvas", &ShowNumbers::isUICanvas)};
  }

  void OnShowNumber(int number);
};
