// The window's level screen and the headless runner play one level scene: the same seeded taps
// give the same board and the same score in both, praise words included.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/common/GameSceneBuilder.h"
#include "app/sim/LevelRun.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/hud/Feedback.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/ScreenFixture.h"
#include "support/TestWorld.h"

namespace {

struct ScoreCase {
  int level;
  const char* set;
  unsigned seed;
  int taps;
};

std::ostream& operator<<(std::ostream& out, const ScoreCase& c) {
  return out << c.set << " " << c.level << " seed " << c.seed << ", " << c.taps << " taps";
}

// What a run left: the score, the board digest, the moves left.
struct Played {
  int score = -1;
  std::string hash;
  int movesLeft = -1;
  bool operator==(const Played&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Played& p) {
  return out << "score " << p.score << ", moves left " << p.movesLeft << ", board " << p.hash;
}

bool ReadyForTap() {
  const auto s = SessionInfo::current;
  LevelRule* r = s ? s->rule.get() : nullptr;
  if (!s || !r || !s->isPlaying || r->disableClick || r->GetMode() != PlayingMode::Wait) return false;
  auto* tap = dynamic_cast<MatchClickRule*>(r);
  return !tap || !tap->isRunningMatchRoutine;
}

// Plays the greedy bot's taps through `tap`, stepping frames with `step`, then lets the last move
// and its praise banner settle.
template <class StepFn, class TapFn>
Played PlayTaps(int taps, StepFn step, TapFn tap) {
  for (int done = 0; done < taps; ++done) {
    for (int i = 0; i < 3000 && !ReadyForTap(); ++i) step();
    if (!ReadyForTap()) break;
    const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
    if (!at || !tap(*at)) break;
    for (int i = 0; i < 3 && ReadyForTap(); ++i) step();
  }
  for (int i = 0; i < 3000 && !ReadyForTap(); ++i) step();
  for (int i = 0; i < 600 && Feedback::isPlaying; ++i) step();
  Played p;
  if (const auto s = SessionInfo::current) {
    p.score = s->Score();
    p.movesLeft = s->GetMovesCount();
  }
  p.hash = sim::BoardHash();
  return p;
}

class SameScore : public morvi_test::ScreenTest, public testing::WithParamInterface<ScoreCase> {
 protected:
  SameScore() : ScreenTest(1) {}
};

TEST_P(SameScore, TheWindowScreenScoresAsTheHeadlessScene) {
  const ScoreCase& c = GetParam();
  const std::string dir = morvi_test::TempDir("same-score");

  // Headless: the level scene alone, as morvi-sim plays it.
  engine::PlayerPrefs::SetPath(dir + "/headless.db");
  SeedRandomStreams(c.seed);
  Played headless;
  {
    GameSceneLevel scene;
    ASSERT_TRUE(scene.ok());
    ASSERT_TRUE(scene.StartLevel(c.level, c.set));
    headless = PlayTaps(
        c.taps, [&] { scene.Step(); }, [&](int2 at) { return scene.Tap(at); });
  }
  GameSceneLevel::ResetWorld();
  Feedback::isPlaying = false;

  // The window's screen: the same scene with the HUD, drawn by the headless backend.
  engine::PlayerPrefs::SetPath(dir + "/window.db");
  SeedRandomStreams(c.seed);
  ASSERT_TRUE(GameSceneBuilder::Build({c.level, c.set}));
  ASSERT_NE(GameSceneBuilder::Level(), nullptr);
  const Played window = PlayTaps(
      c.taps, [] { Step(); }, [](int2 at) { return GameSceneBuilder::Level()->Tap(at); });

  EXPECT_GT(headless.score, 0);
  EXPECT_EQ(window, headless);
}

INSTANTIATE_TEST_SUITE_P(SeededMoves, SameScore,
                         testing::Values(ScoreCase{1, "Levels", 1, 6}, ScoreCase{3, "Levels", 2, 8},
                                         ScoreCase{1, "Zumbrel", 3, 6}, ScoreCase{5, "Zumbrel", 4, 10}));

}  // namespace
