#pragma once
// Board contents played through the game's level scene: a design drawn as rows of characters is
// loaded and built with the shipped templates, taps go in at the slots' screen points and real
// frames of 1/60 s are stepped. The fixture records the points shown over slots and the board
// events a content's destruction raises.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ScopedOverlay.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/contents/ISlotContent.h"
#include "board/session/FieldAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/GameSceneLevelFixture.h"
#include "support/TestWorld.h"

namespace content_test {

// The records of a plain chip of a design colour.
inline std::string Chip(int color) {
  return "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color) +
         "\" /></c>";
}
// A content record of a kind (0 chip, 1 block, 2 modifier) with its keys: "layer" and
// "direction" as numbers, "color" as a colour.
inline std::string Record(const std::string& name, int kind, const std::map<std::string, int>& keys = {}) {
  std::string text = "<c name=\"" + name + "\" type=\"" + std::to_string(kind) + "\">";
  for (const auto& [key, value] : keys)
    text += key == "color" ? "<p name=\"color\" value=\"0\" color=\"" + std::to_string(value) + "\" />"
                           : "<p name=\"" + key + "\" value=\"" + std::to_string(value) + "\" color=\"100\" />";
  return text + "</c>";
}
inline std::string Block(const std::string& name, const std::map<std::string, int>& keys = {}) {
  return Record(name, 1, keys);
}
inline std::string ChipContent(const std::string& name, const std::map<std::string, int>& keys = {}) {
  return Record(name, 0, keys);
}
inline std::string Modifier(const std::string& name, const std::map<std::string, int>& keys = {}) {
  return Record(name, 2, keys);
}

// A design from rows, the top row first: '0' to '5' a plain chip of that colour, '_' an empty
// slot, ' ' no slot, any other character the slot records its legend gives. No generators: what
// is destroyed is not refilled, so every test sees the board it drew.
inline std::string Design(const std::vector<std::string>& rows, const std::map<char, std::string>& legend = {},
                          const std::string& goals = "<goal type=\"StarsGoal\" />", int moves = 25,
                          const std::string& extra = " physic=\"Straight\"") {
  const int height = int(rows.size());
  int width = 0;
  for (const auto& r : rows) width = std::max(width, int(r.size()));
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"1\" deep=\"0\" deepHeight=\"12\" "
      "tazletsizeW=\"3\" tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"6\" size=\"(" +
      std::to_string(width) + ", " + std::to_string(height) +
      ")\" star1=\"100000\" star2=\"200000\" star3=\"300000\" moves=\"" + std::to_string(moves) + "\" path=\"\"" +
      extra + ">\n<parameters />\n<goals>" + goals + "</goals>\n<extensions />\n<slots>\n";
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const std::string& row = rows[size_t(height - 1 - y)];
      const char ch = x < int(row.size()) ? row[size_t(x)] : ' ';
      if (ch == ' ') continue;
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (ch >= '0' && ch <= '5') text += Chip(ch - '0');
      else if (ch != '_') {
        auto it = legend.find(ch);
        if (it == legend.end()) ADD_FAILURE() << "no legend for '" << ch << "'";
        else text += it->second;
      }
      text += "</slot>\n";
    }
  return text + "</slots>\n</level>\n";
}

// Rows (top first) from columns written bottom-up, for Design.
inline std::vector<std::string> Columns(const std::vector<std::string>& columns) {
  size_t height = 0;
  for (const auto& c : columns) height = std::max(height, c.size());
  std::vector<std::string> rows(height, std::string(columns.size(), ' '));
  for (size_t x = 0; x < columns.size(); ++x)
    for (size_t y = 0; y < columns[x].size(); ++y) rows[height - 1 - y][x] = columns[x][y];
  return rows;
}

// A design with big objects added: each a record (a Record of its kind) at its root cell.
inline std::string WithBig(std::string design, const std::vector<std::pair<int2, std::string>>& big) {
  std::string objects = "<bigObjects>";
  for (const auto& [at, record] : big)
    objects += "<bigObject position=\"" + at.ToString() + "\">" + record + "</bigObject>";
  objects += "</bigObjects>\n";
  design.insert(design.rfind("</level>"), objects);
  return design;
}

// The content's records at (1, 0), with column 0 holding three pairs of the given colours from
// the bottom: each tap on (0, 0) matches the lowest pair left, whose lower chip touches the
// content. The first colour may not be 1, the others neither 1 nor 2. Column 4 keeps a move on
// the board.
inline std::string PairsBeside(const std::string& records, int a = 0, int b = 5, int c = 4) {
  auto row = [](int first, const char* rest) { return std::string(1, char('0' + first)) + rest; };
  return Design({row(c, "1253"), row(c, "2143"), row(b, "1253"), row(b, "2143"), row(a, "1253"), row(a, "S343")},
                {{'S', records}});
}

// A floating score shown at a slot.
struct Shown {
  int2 at;
  int points;
};

class ContentTest : public morvi_test::GameSceneLevelTest {
 protected:
  static constexpr float kFrame = GameSceneLevel::kFrameTime;

  ContentTest() : GameSceneLevelTest(7, "content") {}
  void TearDown() override {
    feedback.reset();
    GameSceneLevelTest::TearDown();
  }

  // A fresh scene playing the design, stepped until the rule waits for the first tap; the shown
  // points and the destruction events are recorded from then on.
  void Start(const std::string& design) {
    GameSceneLevelTest::Start(design);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(UntilWait()) << "the level never waited for a tap";
    shown.clear();
    events.clear();
    if (!feedback) feedback.emplace();
    feedback->onScore = [this](int points, engine::Vector3 pos, ItemColor, float) {
      for (const auto& [p, s] : Slot::all)
        if (s.IsPresent() && s->transform()->position() == pos) shown.push_back({p, points});
    };
    Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* c) { Note("prepare", c); });
    Project::onSlotContentDestroyed.Add([this](ISlotContent* c) { Note("destroyed", c); });
    Project::onSomeContentDestroyed.Add([this] { events.push_back("some-destroyed"); });
  }
  // Steps until the rule takes a tap; false after `seconds`.
  bool UntilWait(float seconds = 30) {
    for (int i = 0; i * kFrame < seconds; ++i) {
      if (game->ReadyForTap() && !IChipPhysic::IsAnyChipFalling() && ISlotContent::gravityLockers.empty()) return true;
      game->Step();
    }
    return false;
  }
  // Taps a slot and steps until the board rests and waits for the next tap.
  void Tap(int x, int y) {
    ASSERT_TRUE(game->Tap({x, y}));
    for (int i = 0; i < 3; ++i) game->Step();
    ASSERT_TRUE(UntilWait()) << "no wait after the tap on (" << x << ", " << y << ")";
  }
  // Taps a slot and steps, calling `each` before every frame, until the board rests and waits for
  // the next tap; false when the tap is refused or the level never waits again within `seconds`.
  bool TapWhile(int2 at, const std::function<void()>& each, float seconds = 30) {
    if (!game->Tap(at)) return false;
    for (int i = 0; i * kFrame < seconds; ++i) {
      each();
      game->Step();
      if (i >= 3 && game->ReadyForTap() && !IChipPhysic::IsAnyChipFalling() && ISlotContent::gravityLockers.empty())
        return true;
    }
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  // A line bomb put at a slot and set off: its wave hits the slots of that row (or column).
  void FireLineBomb(int x, int y, bool vertical = false) {
    auto* bomb = dynamic_cast<CrossGrayBomb*>(FieldAssistant::main()->Add(
        Content::GetTemplate<ISlotContent>("CrossGrayBomb"), Slot::HasSlot(x, y), ItemColor::Unknown, false));
    ASSERT_NE(bomb, nullptr);
    bomb->Init(vertical ? CrossGrayBomb::Direction::Doc : CrossGrayBomb::Direction::Ngang);
    Frames(2);
    Tap(x, y);
  }

  // The points shown at a slot since the last call (and forgets them).
  std::vector<int> ShownAt(int x, int y) {
    std::vector<int> out;
    std::erase_if(shown, [&](const Shown& s) {
      if (s.at != int2(x, y)) return false;
      out.push_back(s.points);
      return true;
    });
    return out;
  }

  template <class T = ISlotContent>
  static T* At(int x, int y) {
    Slot* s = Slot::HasSlot(x, y);
    if (!s) return nullptr;
    for (ISlotContent* c : s->Content())
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroying()) return t;
    return nullptr;
  }
  template <class T>
  static int Live() {
    return ILiveContent::Count<T>([](T* t) { return !t->destroying(); });
  }
  SessionInfo& session() { return *game->session(); }
  LevelRule& rule() { return *game->rule(); }

  std::vector<Shown> shown;
  // "prepare <name>", "destroyed <name>" and "some-destroyed", in the order raised.
  std::vector<std::string> events;

 private:
  // Records the points shown, passing them on to the game's own effects.
  std::optional<ScopedOverlay> feedback;
  void Note(const char* what, ISlotContent* c) {
    if (c && !dynamic_cast<ICommonChip*>(c)) events.push_back(std::string(what) + " " + c->gameObject()->name);
  }
};

}  // namespace content_test
