#pragma once
// The names of the game's scenes.
struct SceneString {
  static constexpr const char* MenuScene = "MenuScene";
  static constexpr const char* GameScene = "Game";
  static constexpr const char* AlbumScene = "Album";
  static constexpr const char* StoryVideoScene = "VideoPlayer";
};
