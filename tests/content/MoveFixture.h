#pragma once
// Contents that act after every spent move, played in real levels: a board drawn on a filler of
// alternating 3 and 4 chips (no two touching chips share a colour) with the contents under test
// set into it, and a column of stacked pairs on the right (5 5, 2 2, 1 1, ... from the bottom)
// whose bottom pair a "quiet" move takes, far from everything else.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/contents/HitContext.h"
#include "board/contents/SimpleChip.h"
#include "kit/values/int2.h"
#include "tests/content/ContentFixture.h"

namespace content_test {

class MoveTest : public ContentTest {
 protected:
  // Rows (top first) of a width x height board: the filler, `cells` set over it, and the pairs
  // column at x = width - 1.
  static std::vector<std::string> Rows(int width, int height, const std::unordered_map<int2, char>& cells) {
    static const char kPairs[] = {'5', '5', '2', '2', '1', '1', '0', '0'};
    std::vector<std::string> rows(size_t(height), std::string(size_t(width), '3'));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        char ch = (x + y) % 2 == 0 ? '3' : '4';
        if (x == width - 1) ch = kPairs[y % 8];
        if (auto it = cells.find(int2(x, y)); it != cells.end()) ch = it->second;
        rows[size_t(height - 1 - y)][size_t(x)] = ch;
      }
    return rows;
  }
  void StartBoard(int width, int height, const std::unordered_map<int2, char>& cells,
                  const std::map<char, std::string>& legend, const std::string& goals = "<goal type=\"StarsGoal\" />",
                  int moves = 25) {
    pairsColumn = width - 1;
    Start(Design(Rows(width, height, cells), legend, goals, moves));
  }
  // A move that takes the pairs column's bottom pair.
  void Quiet() { Tap(pairsColumn, 0); }

  // Announces a match of these slots to the board, as the tap rule does for a tapped group.
  static void Matched(const std::vector<int2>& cells) {
    std::vector<Slot*> group;
    for (int2 at : cells) group.push_back(Slot::HasSlot(at));
    auto context = std::make_shared<HitContext>(group, HitReason::Matching);
  }
  // A blow of an explosion on a slot.
  static int Blast(int x, int y) {
    return Slot::HasSlot(x, y)->Hit(std::make_shared<HitContext>(HitReason::BombExplosion));
  }

  static ItemColor ColorAt(int x, int y) {
    auto* chip = At<SimpleChip>(x, y);
    return chip ? chip->color() : ItemColor::Unknown;
  }

  int pairsColumn = 0;
};

}  // namespace content_test
