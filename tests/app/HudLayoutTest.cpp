// The level screen's layout in every window shape and with every goal count the design limits
// allow: the top panel's parts, the goal counters, the board and the booster bars never cover one
// another, everything lies on the screen, and every goal counter stands in the goal row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/GameSceneBuilder.h"
#include "board/design/DesignLimits.h"
#include "board/goals/TargetCounter.h"
#include "board/session/ControlAssistant.h"
#include "board/session/SessionInfo.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Project.h"
#include "rule/hud/ScoreBar.h"
#include "rule/hud/ScoreBarSpot.h"
#include "rule/hud/TargetPanelAssistant.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/ScreenFixture.h"

namespace {

// A 9 x 9 board of plain chips with `goals` star goals (one counter each).
std::string DesignWithGoals(int goals) {
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"3\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"5\" size=\"(9, 9)\" star1=\"100\" star2=\"200\" star3=\"300\" "
      "moves=\"25\" path=\"\">\n<parameters />\n<goals>";
  // One identical goal per count, so only the number of counters differs between the designs.
  for (int i = 0; i < goals; ++i) text += "<goal type=\"StarsGoal\" />";
  text += "</goals>\n<extensions />\n<slots>\n";
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (y == 8) text += "<c name=\"Generator\" type=\"2\" />";
      // Three cells in the corner, (0, 0), (1, 0) and (0, 1), share colour 0. Elsewhere a step in
      // x changes the colour index by 1 and a step in y by 2, modulo 4, so no other neighbours
      // match: (2, 0) gets 3, (1, 1) gets 4 and (0, 2) gets 1.
      const int color = x + y < 2 ? 0 : 1 + (x + 2 * y) % 4;
      text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color) +
              "\" /></c></slot>\n";
    }
  return text + "</slots>\n</level>\n";
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float e = 0.5f;  // shared edges are not an overlap
  // Two rectangles count as overlapping only when they cut into each other by more than half a
  // pixel on both axes: with one ending at 100 and the next starting at 99.6, 99.6 + 0.5 is past
  // 100, so they pass.
  return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height && b.y + e < a.y + a.height;
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}
// Fractions are cut off, so a part at x = -0.6 fails Inside against the screen yet is printed at
// 0.
std::string Text(const engine::Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
         " x " + std::to_string(int(r.height)) + ")";
}

class HudLayout : public morvi_test::ScreenTest {
 protected:
  HudLayout() : ScreenTest(7) {}
  // Null both for an unknown path and for an object without a UIRect.
  engine::UIRect* Rect(const std::string& path) const {
    engine::Transform* t = level->hud()->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::UIRect>() : nullptr;
  }
  std::unique_ptr<GameSceneLevel> level;
};

// Each pairing of window and goal count gets a freshly built level. Rectangles are collected first
// and compared afterwards, in two groups: the top panel's own parts, then the large parts of the
// screen.
TEST_F(HudLayout, NothingOverlapsInAnyWindowShapeWithAnyGoalCount) {
  struct Window {
    int width, height;
  };
  for (Window w : {Window{540, 960}, Window{1080, 2340}, Window{720, 1280}, Window{1280, 720}, Window{1024, 1024},
                   Window{400, 1600}})
    for (int goals = 1; goals <= DesignLimits::maxGoals; ++goals) {
      SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " window, " << goals << " goals");
      // The size is set before the level is built, so the HUD and the board are laid out for this
      // window from the start.
      engine::Screen::width = w.width;
      engine::Screen::height = w.height;
      level = GameSceneBuilder::BuildLevel(true);
      ASSERT_TRUE(level);
      ASSERT_TRUE(level->StartText(DesignWithGoals(goals), "goals")) << level->errors.front();
      ASSERT_TRUE(StepUntil([this] { return level->ReadyForTap(); }));
      Step(30);

      std::vector<std::pair<std::string, engine::Rect>> parts;
      // The assertion inside leaves only this lambda, not the test: a missing part is recorded as
      // a failure and the round goes on without it.
      auto add = [&](const std::string& name, engine::UIRect* r) {
        ASSERT_NE(r, nullptr) << name;
        parts.emplace_back(name, r->GetScreenRect());
      };
      // The top panel's parts side by side, the gauge among them.
      std::vector<std::pair<std::string, engine::Rect>> panel;
      for (const char* p :
           {"TopPanel/MovesCaption", "TopPanel/MovesCounter", "TopPanel/ScoreCaption", "TopPanel/Score"})
        panel.emplace_back(p, Rect(p)->GetScreenRect());
      auto* spot = level->hud()->transform()->Find("TopPanel/ScoreBarSpot")->gameObject()->GetComponent<ScoreBarSpot>();
      ASSERT_TRUE(spot && spot->bar());
      // The gauge is measured by the rectangle of the bar's parent, not of the bar itself.
      panel.emplace_back(
          "gauge", spot->bar()->transform()->parent()->gameObject()->GetComponent<engine::UIRect>()->GetScreenRect());
      for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_TRUE(Inside(panel[i].second, Rect("TopPanel")->GetScreenRect())) << panel[i].first;
        for (size_t j = i + 1; j < panel.size(); ++j)
          EXPECT_FALSE(Overlap(panel[i].second, panel[j].second)) << panel[i].first << " and " << panel[j].first;
      }
      add("top panel", Rect("TopPanel"));
      // Every goal counter in a holder of the goal row.
      auto* targets =
          level->hud()->transform()->Find("TargetPanel")->gameObject()->GetComponent<TargetPanelAssistant>();
      // Without this count a goal that got no counter would go unnoticed, as the loop below visits
      // only the counters that exist.
      ASSERT_EQ(int(targets->counters.size()), goals);
      // The row is used only as a container and never joins the parts, since its own counters
      // would overlap it.
      const engine::Rect row = Rect("GoalRow")->GetScreenRect();
      for (size_t i = 0; i < targets->counters.size(); ++i) {
        engine::Transform* holder = targets->counters[i]->transform()->parent();
        auto* r = holder->gameObject()->GetComponent<engine::UIRect>();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(Inside(r->GetScreenRect(), row))
            << "goal " << i << " at " << Text(r->GetScreenRect()) << " row " << Text(row);
        add("goal " + std::to_string(i), r);
      }
      // The board's cells.
      const float s = Project::main()->slot_offset;
      // The cells span nine slot widths from the world's origin, so two opposite corners give the
      // board's screen rectangle.
      const engine::Vector2 low = ControlAssistant::main()->WorldToScreen({0, 0});
      const engine::Vector2 high = ControlAssistant::main()->WorldToScreen({9 * s, 9 * s});
      parts.emplace_back("board", engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y});
      add("booster bar", Rect("BoosterPanel"));
      add("accept bar", Rect("BoosterUI"));

      const engine::Rect screen{0, 0, float(w.width), float(w.height)};
      // Starting the inner loop at i + 1 compares each pair once. One goal makes five parts, the
      // top panel, the goal, the board and two bars, and so ten pairs.
      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].second, screen)) << parts[i].first << " " << Text(parts[i].second);
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
              << parts[i].first << " " << Text(parts[i].second) << " and " << parts[j].first << " "
              << Text(parts[j].second);
      }
      // The level goes before the world it was built in is reset, and the next round starts from
      // that reset world.
      level.reset();
      GameSceneLevel::ResetWorld();
      // Stops at the first failing combination, which also catches the failures recorded inside
      // the lambda.
      if (HasFailure()) return;
    }
}

}  // namespace
