// The praise banner on the level screen: a known word scores once and shows while its animation
// plays, a second word meanwhile is dropped, an unknown word does nothing. And the game's own
// praise words: a tapped group's points pick the word the banner shows, with its points and sound.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>

#include "app/common/GameSceneBuilder.h"
#include "board/session/FieldAssistant.h"
#include "board/session/ILevelShell.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/ui/Label.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/values/PlayRandom.h"
#include "rule/hud/Feedback.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

class FeedbackTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    SeedRandomStreams(7);
    ASSERT_TRUE(GameSceneBuilder::Build({1, "", ""}));
    for (int i = 0; i < 5 && !SessionInfo::current; ++i) Step();
    ASSERT_TRUE(SessionInfo::current && SessionInfo::current->rule);
    SessionInfo::current->rule->scoreBonus = {{"Great", 40, ""}, {"Amazing", 90, ""}, {"Odd", 5, ""}};
  }
  void TearDown() override {
    GameSceneBuilder::Close();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  static void Step() { engine::World::Get().Step(GameSceneLevel::kFrameTime); }
  static std::string Word() {
    auto* go = engine::GameObject::Find("Word");
    return go ? go->GetComponent<engine::Label>()->text : "?";
  }
};

TEST_F(FeedbackTest, AWordScoresOnceAndShowsUntilItsAnimationEnds) {
  auto session = SessionInfo::current;
  const int before = session->Score();
  SessionInfo::CurrentShell().FeedbackPlay("Great");
  EXPECT_TRUE(Feedback::isPlaying);
  EXPECT_EQ(session->Score(), before + 40);
  Step();
  EXPECT_EQ(Word(), "<b>Great!</b>");

  // A second word while the first shows is dropped and scores nothing.
  Feedback::Play("Amazing");
  Step();
  EXPECT_EQ(session->Score(), before + 40);
  EXPECT_EQ(Word(), "<b>Great!</b>");

  for (int i = 0; i < 120 && Feedback::isPlaying; ++i) Step();
  EXPECT_FALSE(Feedback::isPlaying);
  Step();
  EXPECT_EQ(Word(), "");

  // Unknown words do nothing; a word without a banner skin still scores, with nothing shown.
  Feedback::Play("Nice");
  EXPECT_FALSE(Feedback::isPlaying);
  EXPECT_EQ(session->Score(), before + 40);
  Feedback::Play("Odd");
  EXPECT_EQ(session->Score(), before + 45);
  Step();
  EXPECT_FALSE(Feedback::isPlaying);
  EXPECT_EQ(Word(), "");
  // The next word shows again.
  Feedback::Play("Amazing");
  EXPECT_EQ(session->Score(), before + 135);
  Step();
  EXPECT_EQ(Word(), "<b>Amazing!</b>");
}

// A board `width` wide: `rows` full rows of colour 0 from the bottom, less the last `missing`
// slots of the top one, which take colour 3; above them the generator row in colours 1 and 2.
std::string BlockOfOneColor(int width, int rows, int missing) {
  return tap_test::Design(width, rows + 1, [=](int x, int y) {
    if (y == rows) return 1 + x % 2;
    if (y == rows - 1 && x >= width - missing) return 3;
    return 0;
  });
}

struct PraiseCase {
  const char* name;
  int width, rows, missing;
  // The tap's points: ten a chip, and ten more for the chip the colour bomb of a large group
  // replaces.
  int points;
  const char* word;  // none: no praise
};

// Cases print by name in test messages.
void PrintTo(const PraiseCase& c, std::ostream* os) { *os << c.name; }

class GroupPraise : public morvi_test::WorldTest, public testing::WithParamInterface<PraiseCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("group-praise") + "/prefs.db");
    SeedRandomStreams(3);
    silent = &engine::Audio::UseSilentBackend();
    silent->ClearRecord();
    AudioAssistant::mixBuffer.clear();
  }
  void TearDown() override {
    game.reset();
    Feedback::isPlaying = false;
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }

  std::unique_ptr<GameSceneLevel> game;
  engine::SilentAudioBackend* silent = nullptr;
};

TEST_P(GroupPraise, TheGroupsPointsPickTheWordTheBannerShows) {
  const PraiseCase c = GetParam();
  game = std::make_unique<GameSceneLevel>();
  ASSERT_TRUE(game->ok()) << game->errors.front();
  // The banner as the level screen has it, and a sound player that knows the praise sounds.
  auto* banner = engine::GameObject::Create("Banner");
  auto* skeleton = banner->AddComponent<engine::SkeletonAnimation>();
  skeleton->skeletonDataAsset = "FeedbackBanner";
  skeleton->Initialize(false);
  auto* feedbackObject = engine::GameObject::Create("FeedbackAssistant");
  feedbackObject->SetActive(false);
  feedbackObject->AddComponent<Feedback>()->skeletonGraphic = skeleton;
  feedbackObject->SetActive(true);

  ASSERT_TRUE(game->StartText(BlockOfOneColor(c.width, c.rows, c.missing), "test")) << game->errors.front();
  LevelRule* rule = game->rule();
  ASSERT_TRUE(rule);
  auto* audioObject = engine::GameObject::Create("Audio");
  audioObject->SetActive(false);
  audioObject->AddComponent<engine::AudioSource>();
  audioObject->AddComponent<engine::AudioSource>();
  auto* audio = audioObject->AddComponent<AudioAssistant>();
  for (const ScoreBonus& entry : rule->scoreBonus) audio->sounds.push_back({entry.clip, "", "", {entry.clip}, 0});
  audioObject->SetActive(true);

  for (int i = 0; i * GameSceneLevel::kFrameTime < 30 && !game->ReadyForTap(); ++i) game->Step();
  ASSERT_TRUE(game->ReadyForTap());
  ASSERT_TRUE(game->Tap({0, 0}));
  for (int i = 0; i < 3 && game->ReadyForTap(); ++i) game->Step();
  for (int i = 0; i * GameSceneLevel::kFrameTime < 30 && !game->ReadyForTap(); ++i) game->Step();
  ASSERT_TRUE(game->ReadyForTap()) << "the tap was not resolved";
  // The praise comes with the wait for the next tap, a frame after the rule is back in Wait.
  for (int i = 0; i < 3; ++i) game->Step();
  SessionInfo* session = game->session();
  ASSERT_EQ(session->GetMovesCount(), 24);

  if (!c.word) {
    EXPECT_FALSE(Feedback::isPlaying);
    EXPECT_FALSE(skeleton->enabled());
    EXPECT_EQ(session->Score(), c.points) << "no praise points";
    return;
  }
  const ScoreBonus* entry = nullptr;
  for (const ScoreBonus& b : rule->scoreBonus)
    if (b.name == c.word) entry = &b;
  ASSERT_TRUE(entry) << "the rule template has no praise \"" << c.word << "\"";
  std::string skin = c.word;
  for (char& ch : skin) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(Feedback::isPlaying);
  EXPECT_TRUE(skeleton->enabled());
  EXPECT_EQ(skeleton->skinName(), skin);
  EXPECT_EQ(session->Score(), c.points + entry->score);
  EXPECT_EQ(silent->Count(entry->clip), 1);
  EXPECT_GT(engine::SilentAudioBackend::WavLength(entry->clip), 0.f) << entry->clip << " has no recording";
  // The banner hides when its animation has played.
  for (int i = 0; i < 200 && Feedback::isPlaying; ++i) game->Step();
  EXPECT_FALSE(Feedback::isPlaying);
  EXPECT_FALSE(skeleton->enabled());
}

INSTANTIATE_TEST_SUITE_P(Words, GroupPraise,
                         testing::Values(PraiseCase{"group_of_198_no_word", 20, 10, 2, 1990, nullptr},
                                         PraiseCase{"group_of_199_amazing", 20, 10, 1, 2000, "Amazing"},
                                         PraiseCase{"group_of_250_incredible", 25, 10, 0, 2510, "Incredible"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
