#pragma once
// Paints its object in a colour of the board (the integer value of ItemColor): either by tinting
// the target component with the colour's display colour (RealColors), or by switching to the sprite listed
// for that colour.
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class SetSpriteColor : public engine::Component {
 public:
  enum class Target { Sprite = 0, Image = 1, Text = 2, ParticleSystem = 3, Trail = 4, TextMesh = 5 };
  enum class Action { ChangeColor = 0, ChangeSprite = 1 };
  struct SpriteInfo {
    int color = 0;       // ItemColor value
    std::string sprite;  // empty: none
    static auto Fields() {
      return std::tuple{engine::Field("color", &SpriteInfo::color), engine::Field("sprite", &SpriteInfo::sprite)};
    }
  };

  Target target = Target::Sprite;
  Action action = Action::ChangeColor;
  std::vector<SpriteInfo> sprites;
  engine::Ref<engine::Component> _component;  // the painted component, found on first use

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("target", &SetSpriteColor::target), Field("action", &SetSpriteColor::action),
                      Field("sprites", &SetSpriteColor::sprites)};
  }

  void SetColor(int itemColor, bool changeAlpha);
  template <class E>
  requires std::is_enum_v<E>
  void SetColor(E itemColor, bool changeAlpha) { SetColor(static_cast<int>(itemColor), changeAlpha); }
  // The target's colour (a trail's start colour); white when there is no target.
  engine::Color color();
  void SetColor(engine::Color c);
  // The target's sprite (sprite renderer or UI image), empty for other targets.
  std::string sprite();
  void SetSprite(const std::string& sprite);
  // The sprite listed for a colour, empty when none.
  std::string GetSprite(int itemColor) const;

  // The painted component, none when the object has no component of the target kind.
  engine::Component* component();
};

template <>
struct engine::EnumNames<SetSpriteColor::Target> {
  static constexpr bool defined = true;
  using T = SetSpriteColor::Target;
  static constexpr std::pair<std::string_view, T> names[] = {
      {"Sprite", T::Sprite}, {"Image", T::Image},      {"Text", T::Text}, {"ParticleSystem", T::ParticleSystem},
      {"Trail", T::Trail},   {"TextMesh", T::TextMesh}};
};
template <>
struct engine::EnumNames<SetSpriteColor::Action> {
  static constexpr bool defined = true;
  using T = SetSpriteColor::Action;
  static constexpr std::pair<std::string_view, T> names[] = {{"ChangeColor", T::ChangeColor},
                                                             {"ChangeSprite", T::ChangeSprite}};
};
