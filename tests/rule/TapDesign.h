#pragma once
// Level designs for the tap tests, written out slot by slot: plain chips of given design colours
// on a board whose top row holds the generators, a stars goal and 25 moves.
#include <functional>
#include <string>

namespace tap_test {

// `colour(x, y)` gives each slot's design colour; `stars` the three star scores.
inline std::string Design(int width, int height, const std::function<int(int, int)>& color,
                          const std::string& stars = "star1=\"10000\" star2=\"20000\" star3=\"30000\"") {
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"3\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"5\" size=\"(" +
      std::to_string(width) + ", " + std::to_string(height) + ")\" " + stars +
      " moves=\"25\" path=\"\">\n<parameters />\n<goals><goal type=\"StarsGoal\" /></goals>\n<extensions />\n<slots>\n";
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (y == height - 1) text += "<c name=\"Generator\" type=\"2\" />";
      text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color(x, y)) +
              "\" /></c></slot>\n";
    }
  return text + "</slots>\n</level>\n";
}

// 5 x 5, no two touching chips of one colour but the three of colour 0 at (0,0), (1,0), (2,0).
inline std::string ThreeInARow(const std::string& stars = "star1=\"10000\" star2=\"20000\" star3=\"30000\"") {
  return Design(
      5, 5, [](int x, int y) { return y == 0 && x < 3 ? 0 : (x + 2 * y) % 5; }, stars);
}

// 9 x 5, a row of `n` chips of colour 0 from (0,0) and no other touching pair.
inline std::string RowOf(int n) {
  return Design(9, 5, [n](int x, int y) {
    if (y == 0) return x < n ? 0 : 1 + x % 4;
    return 1 + (x + 2 * y) % 4;
  });
}

}  // namespace tap_test
