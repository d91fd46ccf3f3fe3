#pragma once
// The kind of scene shown (GameManager::CurrentScene): its value's name is the scene name of the
// analytics locations.
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"

enum class ENameSceneStay { SplashScreen = 0, MenuScene = 1, GameScene = 2, AlbumScene = 3 };

template <>
struct engine::EnumNames<ENameSceneStay> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, ENameSceneStay> names[] = {
      {"SplashScreen", ENameSceneStay::SplashScreen},
      {"MenuScene", ENameSceneStay::MenuScene},
      {"GameScene", ENameSceneStay::GameScene},
      {"AlbumScene", ENameSceneStay::AlbumScene}};
};
