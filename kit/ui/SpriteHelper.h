#pragma once
// The bomb icon on a chip: the tap rule shows the icon of the bomb a group would make; the chip
// pool puts the plain look back.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class SpriteHelper : public engine::Component {
 public:
  struct HelperInfo {
    enum class HelperType { Main = 0, LightningBomb = 1, GrayBomb = 2, CrossBomb = 3 };
    HelperType type = HelperType::Main;
    engine::Ref<engine::GameObject> go;
    static auto Fields() {
      return std::tuple{engine::Field("type", &HelperInfo::type), engine::Field("go", &HelperInfo::go)};
    }
  };

  std::vector<HelperInfo> helperInfos;
  HelperInfo::HelperType currentType = HelperInfo::HelperType::Main;

  static auto Fields() {
    return std::tuple{engine::Field("helperInfos", &SpriteHelper::helperInfos),
                      engine::Field("currentType", &SpriteHelper::currentType)};
  }

  // No name: the plain look (`Main`).
  void SetHelper(std::nullptr_t);
  // "LightningBomb", "GrayBomb" or "CrossGrayBomb" shows that icon; any other name keeps the
  // current one. Then the icon of the current type shows and every other entry hides.
  void SetHelper(std::string_view name);
  // Shows the entry of the current type, hides the others.
  void Apply();
};

template <>
struct engine::EnumNames<SpriteHelper::HelperInfo::HelperType> {
  static constexpr bool defined = true;
  using T = SpriteHelper::HelperInfo::HelperType;
  static constexpr std::pair<std::string_view, T> names[] = {
      {"Main", T::Main}, {"LightningBomb", T::LightningBomb}, {"GrayBomb", T::GrayBomb}, {"CrossBomb", T::CrossBomb}};
};
