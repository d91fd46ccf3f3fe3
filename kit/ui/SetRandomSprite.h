#pragma once
// Shows one sprite of a list on its sprite renderer or UI image: a random one at start (when
// `isRandom`), or any chosen one.
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class SetRandomSprite : public engine::Component {
 public:
  enum class Target { Sprite = 0, Image = 1 };

  Target target = Target::Sprite;
  std::vector<std::string> sprites;
  bool isRandom = false;
  engine::Ref<engine::Component> _component;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("target", &SetRandomSprite::target), Field("sprites", &SetRandomSprite::sprites),
                      Field("isRandom", &SetRandomSprite::isRandom)};
  }

  void Start() override;
  // A sprite drawn uniformly at random; nothing for an empty list.
  void Set();
  // The sprite at index i; an index outside the list changes nothing.
  void Set(int i);
};

template <>
struct engine::EnumNames<SetRandomSprite::Target> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, SetRandomSprite::Target> names[] = {
      {"Sprite", SetRandomSprite::Target::Sprite}, {"Image", SetRandomSprite::Target::Image}};
};
