#pragma once
// One heart of a row of hearts numbered from 0: full while the player holds more lives than its
// number (or the lives are full), filling with the refill of the next life when the count equals
// its number, empty beyond.
#include <tuple>

#include "engine/Fields.h"
#include "engine/ui/Image.h"

class Heart : public engine::Component {
 public:
  int number = 0;
  engine::Ref<engine::Image> image;
  engine::Color color;

  static auto Fields() {
    return std::tuple{engine::Field("number", &Heart::number), engine::Field("image", &Heart::image)};
  }

  void Awake() override;
  void Update() override;
  // The alpha of a heart for a life count.
  static float Alpha(int number, int lives, bool full, float progression);
};
