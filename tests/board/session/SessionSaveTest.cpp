// The session saved after every tap, on levels once shipped (their designs are kept beside the
// sessions, so that the road can change) played by the greedy bot: once the save has passed, a
// new process opening the same store finds the session of that moment, with its check sum, in
// the very text the game has always written (kept in tests/fixtures/sessions).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "app/sim/LevelRun.h"
#include "board/session/SessionInfo.h"
#include "board/slots/SlotGenerator.h"
#include "engine/PlayerPrefs.h"
#include "kit/profile/UserUtils.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"
#include "support/TextDiff.h"

namespace {

struct SaveCase {
  const char* set;
  int level;
  unsigned seed;
  int taps;
  const char* design;   // under tests/fixtures/sessions
  const char* fixture;  // under tests/fixtures/sessions
};

std::ostream& operator<<(std::ostream& out, const SaveCase& c) {
  return out << c.set << " " << c.level << " seed " << c.seed << ", " << c.taps << " taps";
}

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(MORVI_FIXTURES) + "/sessions/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  return morvi_test::FirstDifference(a, b, "saved:    ", "expected: ");
}

class SessionSave : public morvi_test::WorldTest, public testing::WithParamInterface<SaveCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("session-save") + "/prefs.db");
    SeedRandomStreams(GetParam().seed);
  }
  void TearDown() override {
    scene.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }

  bool Settle() {
    for (int i = 0; i < 3000 && !scene->ReadyForTap(); ++i) scene->Step();
    return scene->ReadyForTap();
  }

  // The store as a new process finds it: what was not committed is gone.
  static std::string Stored(const char* key) {
    engine::PlayerPrefs::ForgetUnsaved();
    return engine::PlayerPrefs::GetString(key, "");
  }

  std::unique_ptr<GameSceneLevel> scene;
};

TEST_P(SessionSave, TheStoreHoldsEachTapsSessionAsItHasAlwaysBeenWritten) {
  const SaveCase& c = GetParam();
  scene = std::make_unique<GameSceneLevel>();
  ASSERT_TRUE(scene->ok()) << scene->errors.front();
  // The recorded sessions were played with every new chip's colour left to the chip: the text
  // is what is checked here, not the beginners' colour prediction.
  SlotGenerator::isUseSmartGenerator = false;
  const std::string design = ReadFixture(c.design);
  ASSERT_FALSE(design.empty()) << c.design;
  ASSERT_TRUE(scene->StartText(design, std::string(c.set) + "/level_" + std::to_string(c.level)))
      << scene->errors.front();
  ASSERT_TRUE(Settle());
  const int startMoves = scene->session()->GetMovesCount();
  for (int tap = 0; tap < c.taps; ++tap) {
    const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
    ASSERT_TRUE(at && scene->Tap(*at)) << "tap " << tap;
    for (int i = 0; i < 3 && scene->ReadyForTap(); ++i) scene->Step();
    ASSERT_TRUE(Settle()) << "tap " << tap;
  }
  const int moves = scene->session()->GetMovesCount();
  ASSERT_LT(moves, startMoves);

  // The settled board's save has passed: the process ends here.
  const std::string text = Stored(SessionInfo::sessionSaveKey);
  EXPECT_EQ(engine::PlayerPrefs::GetString(SessionInfo::sessionCheckSumKey, ""), UserUtils::CheckSumText(text));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  EXPECT_EQ(doc.child("session").attribute("moves_count").as_int(), moves);
  EXPECT_EQ(doc.child("session").attribute("score").as_int(), scene->session()->Score());
  const std::string expected = ReadFixture(c.fixture);
  ASSERT_FALSE(expected.empty()) << c.fixture;
  EXPECT_TRUE(text == expected) << FirstDifference(text, expected);

  // A save is committed before it returns, not at the end of the frame.
  scene->session()->AddScorePoint(10);
  scene->session()->Save(false);
  doc.reset();
  ASSERT_TRUE(doc.load_string(Stored(SessionInfo::sessionSaveKey).c_str()));
  EXPECT_EQ(doc.child("session").attribute("score").as_int(), scene->session()->Score());
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SessionSave,
                         testing::Values(SaveCase{"Levels", 101, 1, 4, "levels-101.xml", "levels-101-seed1-4taps.xml"},
                                         SaveCase{"Levels", 142, 2, 5, "levels-142.xml", "levels-142-seed2-5taps.xml"}));

}  // namespace
