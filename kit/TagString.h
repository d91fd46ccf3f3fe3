#pragma once
// Object tags the menu and the puzzle collection look objects up by.
struct TagString {
  static constexpr const char* LevelButton = "LevelButton";
  static constexpr const char* Fragment = "Fragment";
  static constexpr const char* DragFragment = "DragFragment";
};
