// The slot walker on a played board: its speed, what it does at the end of its path in each
// looping mode, and its hiding.
#include <gtest/gtest.h>

#include "board/slots/Slot.h"
#include "kit/content/Content.h"
#include "scripts/ScriptFixture.h"
#include "scripts/presenters/DialogueHelper.h"

namespace {

using script_test::ScriptTest;
using Mode = DialogueHelper::LoopingMode;

class Walker : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Start(tap_test::ThreeInARow());
    ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap(); }));
  }
  DialogueHelper* Make(Mode mode, bool autohide, std::vector<int2> path) {
    auto* w = Content::Emit<DialogueHelper>(static_cast<const DialogueHelper*>(nullptr));
    EXPECT_TRUE(w);
    if (!w) return nullptr;
    w->loopingMode = mode;
    w->autohide = autohide;
    w->StartCoroutine(w->Show(std::move(path)), "Show");
    return w;
  }
  engine::Vector3 At(int x, int y) { return Slot::all.find(int2{x, y})->second->transform()->position(); }
  // The walker's positions over `seconds` of frames.
  std::vector<engine::Vector3> Track(DialogueHelper* w, double seconds) {
    std::vector<engine::Vector3> out;
    for (int i = 0; i < int(seconds * 60); ++i) {
      game->Step();
      out.push_back(w->transform()->position());
    }
    return out;
  }
  static float Step(const std::vector<engine::Vector3>& t, size_t i) {
    return engine::Vector3::Distance(t[i], t[i - 1]);
  }
};

TEST_F(Walker, EachModeWalksAtTwoUnitsASecondAndEndsItsPathItsOwnWay) {
  struct Case {
    Mode mode;
    std::vector<int2> path;
    bool jumpsBack;  // from the last slot to the first at once
  };
  const Case cases[] = {{Mode::Loop, {{0, 0}, {3, 0}}, true},
                        {Mode::PingPong, {{0, 0}, {3, 0}}, false},
                        {Mode::Circle, {{0, 0}, {3, 0}, {3, 3}}, false}};
  for (const Case& c : cases) {
    DialogueHelper* w = Make(c.mode, false, c.path);
    ASSERT_TRUE(w);
    StepSeconds(0.05);
    EXPECT_FALSE(w->renderer->enabled()) << "hidden for its first tenth of a second";
    StepSeconds(0.1);
    const auto track = Track(w, 12);
    EXPECT_TRUE(w->renderer->enabled());
    float fastest = 0;
    int jumps = 0;
    bool diagonal = false;
    for (size_t i = 1; i < track.size(); ++i) {
      const float step = Step(track, i);
      if (step > 0.5f) ++jumps;
      else fastest = std::max(fastest, step);
      const engine::Vector3 d = track[i] - track[i - 1];
      diagonal = diagonal || (std::abs(d.x) > 1e-4f && std::abs(d.y) > 1e-4f);
    }
    EXPECT_NEAR(fastest, 2.f / 60.f, 1e-4f) << int(c.mode);
    EXPECT_EQ(jumps > 0, c.jumpsBack) << int(c.mode);
    EXPECT_EQ(diagonal, c.mode == Mode::Circle) << "only the circle walks from (3, 3) straight to (0, 0)";
    // Back on the first slot (a loop is put there and takes its first step in the same frame).
    bool backAtFirst = false;
    for (size_t i = track.size() / 2; i < track.size(); ++i)
      backAtFirst = backAtFirst || engine::Vector3::Distance(track[i], At(0, 0)) < 2.f / 60.f + 1e-4f;
    EXPECT_TRUE(backAtFirst) << int(c.mode);
    w->Kill();
    StepSeconds(0.05);
  }
}

TEST_F(Walker, AutohideHidesAfterTheNextMoveAndHideStopsTheWalk) {
  DialogueHelper* w = Make(Mode::Loop, true, {{0, 4}, {4, 4}});
  ASSERT_TRUE(w);
  StepSeconds(0.5);
  EXPECT_TRUE(w->renderer->enabled());
  game->Tap({0, 0});
  ASSERT_TRUE(StepUntil([&] { return !w->renderer->enabled(); }, 2));
  EXPECT_TRUE(w->slots.empty());
  const engine::Vector3 still = w->transform()->position();
  StepSeconds(0.5);
  EXPECT_EQ(w->transform()->position(), still);

  // An empty path hides the walker after its start.
  DialogueHelper* empty = Make(Mode::Loop, false, {});
  StepSeconds(0.3);
  EXPECT_FALSE(empty->renderer->enabled());
}

}  // namespace
