#pragma once
// Two questions layouts ask about the screen's shape (engine::Screen).
class ThisPlatform {
 public:
  // Tall screens: height / width of at least 2.1.
  static bool IsIphoneX();
  // 3:4 screens in portrait: width / height, rounded to 3 decimals, is exactly 0.75.
  static bool IsTablet();
};
