// The level screen's start vehicle, bear mascot and story page: the vehicle by player level and
// streak, the level waiting for it (and not for a start animation named otherwise), the bear's
// state table, and the story page in the win sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/session/FieldAssistant.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "flow/data/DataLoader.h"
#include "flow/data/StoryPicData.h"
#include "flow/scenes/game/BearGameplay.h"
#include "flow/scenes/game/RoadGame.h"
#include "flow/scenes/game/StoryPicView.h"
#include "flow/scenes/game/TrainStartGame.h"
#include "kit/content/Project.h"
#include "kit/profile/HotStreakProfile.h"
#include "support/TestWorld.h"

namespace {

using morvi_test::RoadGame;

constexpr float kFrame = 1.f / 60.f;

// Adding a half rounds to the nearest frame, so 0.15 s gives 9 steps even when the product falls
// just under 9.
void StepSeconds(double seconds) {
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine::World::Get().Step(kFrame);
}

// Builds a vehicle or a bear alone in a bare world, without booting the game.
class Mascots : public morvi_test::WorldTest {
 protected:
  TrainStartGame* MakeTrain(const std::string& asset, const std::string& animation) {
    engine::GameObject* go = engine::GameObject::Create("Train");
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    auto* train = go->AddComponent<TrainStartGame>();
    // All three vehicles get the same asset, so the player level cannot change which skeleton the
    // test runs on.
    train->khicauAsset = train->otoAsset = train->xekeoAsset = asset;
    train->skeletonAnimation = skeleton;
    train->animStartCup = animation;
    // Index 0 is the skin without a streak; 1 to 3 belong to streak levels 0 to 2.
    train->skins = {"default", "streak1", "streak2", "streak3"};
    engine::World::Get().Step(kFrame);
    return train;
  }
  BearGameplay* MakeBear() {
    engine::GameObject* go = engine::GameObject::Create("Bear");
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    // The asset has to be named before Initialize loads it, and the bear is added only once the
    // skeleton has its data.
    skeleton->skeletonDataAsset = "BearGameplay";
    skeleton->Initialize(true);
    auto* bear = go->AddComponent<BearGameplay>();
    engine::World::Get().Step(kFrame);
    return bear;
  }
};

TEST(LevelStartVehicle, ThePlayerLevelChoosesTheVehicleAndTheStreakLevelItsSkinAndAnimation) {
  // A plain object outside any world is enough, since these lookups use only the fields set here
  // and their argument.
  TrainStartGame train;
  train.khicauAsset = "balloon";
  train.otoAsset = "car";
  train.xekeoAsset = "tractor";
  // Pairs on both sides of each limit: the balloon up to 20, the car from 21 to 50, the tractor
  // from 51 to 140, and the balloon again from 141.
  const std::vector<std::pair<int, std::string>> levels = {{20, "balloon"}, {21, "car"},      {50, "car"},
                                                           {51, "tractor"}, {140, "tractor"}, {141, "balloon"}};
  for (const auto& [level, asset] : levels) EXPECT_EQ(train.AssetFor(level), asset) << level;
  struct Streak {
    int level, skin;
    const char* animation;
  };
  // Streak levels begin at -1 for no streak, so the skin index is the level plus one. Only level 2
  // changes the animation.
  for (const Streak& s :
       {Streak{-1, 0, "start-cup"}, Streak{0, 1, "start-cup"}, Streak{1, 2, "start-cup"}, Streak{2, 3, "start-cup3"}}) {
    EXPECT_EQ(train.SkinIndexFor(s.level), s.skin) << s.level;
    EXPECT_EQ(train.AnimationFor(s.level), s.animation) << s.level;
  }
}

TEST_F(Mascots, AStartAnimationNamedOtherwiseHoldsTheLevelOnlyUntilItsTimeOut) {
  std::vector<std::string> lines;
  // The sink fills a local vector, so it is removed below before the second half of the test.
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  // The bear's idle (1.6 s) in place of the vehicle's start: its completion does not end the start.
  TrainStartGame* train = MakeTrain("BearGameplay", "binhthuong");
  train->Run();
  EXPECT_TRUE(TrainStartGame::isShow);
  // The time out is the animation's 1.6 s plus the 2 s margin, 3.6 s in all. At 3.4 s the clip has
  // long completed and the level is still held; at 3.8 s it is let go.
  StepSeconds(3.4);
  EXPECT_TRUE(TrainStartGame::isShow) << "its completion is not the start's end";
  StepSeconds(0.4);
  EXPECT_FALSE(TrainStartGame::isShow) << "the length and the 2 s margin";
  engine::Log::SetSink({});
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("did not end as") != std::string::npos; }));
  // A name the data lacks ends the start at once.
  train = MakeTrain("BearGameplay", "no-such-animation");
  train->Run();
  // Far less than the 2 s margin, so the start ended without waiting for a time out.
  StepSeconds(0.2);
  EXPECT_FALSE(TrainStartGame::isShow);
}

// Checks at 0.7 s and 0.85 s, on both sides of the clip's 0.8 s. The end clears the shared flag
// and also switches the vehicle's object off.
TEST_F(Mascots, TheExpectedStartAnimationEndsTheStartWhenItCompletes) {
  TrainStartGame* train = MakeTrain("Train_KhiCau", "start-cup");
  train->Run();
  EXPECT_EQ(train->skin, "default");
  StepSeconds(0.7);
  EXPECT_TRUE(TrainStartGame::isShow);
  StepSeconds(0.15);
  EXPECT_FALSE(TrainStartGame::isShow) << "start-cup lasts 0.8 s";
  EXPECT_FALSE(train->gameObject()->activeSelf());
}

TEST_F(Mascots, TheIdleBearLoopsThreeOrFourTimesThenIsSurprisedAndComesBack) {
  BearGameplay* bear = MakeBear();
  ASSERT_TRUE(bear->IsInit);
  ASSERT_EQ(bear->anims.size(), 11u);
  bear->SetState(BearState::binhthuong);
  // Read after SetState, because entering idle draws the new count of 3 or 4.
  const int loops = bear->binhthuongStateLoopTime;
  ASSERT_TRUE(loops == 3 || loops == 4) << loops;
  const float idle = bear->anims[0]->duration;
  // Idle plays once and then repeats the drawn number of times. With 3 repeats of a 1.6 s clip
  // that makes 6.4 s, so the bear is still idle at 6.3 s and surprised at 6.5 s.
  StepSeconds(idle * (loops + 1) - 0.1);
  EXPECT_EQ(bear->state, BearState::binhthuong);
  StepSeconds(0.2);
  // The surprise is one of three states, so the test accepts whichever came.
  EXPECT_TRUE(bear->state == BearState::ngacnhien || bear->state == BearState::ngacnhien2 ||
              bear->state == BearState::ngacnhien3)
      << int(bear->state);
  StepSeconds(1);
  EXPECT_EQ(bear->state, BearState::binhthuong) << "back to idle after the surprise";
}

TEST_F(Mascots, ASadBearPlaysItsFirstAnimationOnceAndStaysInItsLoop) {
  BearGameplay* bear = MakeBear();
  bear->SetState(BearState::buon1_1);
  // The track entry serves as proof of a restart: playing an animation anew makes a new entry, so
  // the same pointer means the clip ran on.
  const engine::TrackEntryPtr first = bear->skeleton->GetCurrent(0);
  StepSeconds(0.3);
  bear->SetState(BearState::buon1_1);
  EXPECT_EQ(bear->skeleton->GetCurrent(0), first) << "set twice, played once";
  // 0.9 s after the first call the opening clip is over, and the bear has moved to the looping
  // state by itself.
  StepSeconds(0.6);
  EXPECT_EQ(bear->state, BearState::buon1_2);
  StepSeconds(5);
  EXPECT_EQ(bear->state, BearState::buon1_2) << "the loop holds";
  EXPECT_TRUE(bear->skeleton->GetCurrent(0)->loop);
  // Idle set while idle starts idle again with a new count.
  bear->SetState(BearState::binhthuong);
  const engine::TrackEntryPtr idle = bear->skeleton->GetCurrent(0);
  bear->SetState(BearState::binhthuong);
  EXPECT_NE(bear->skeleton->GetCurrent(0), idle);
}

TEST(StoryPages, TheFirstEntryOfALevelGivesItsPictureAndAMisnamedPictureStoryOne) {
  std::string error;
  // Level 5 has two entries and the first wins. The picture of level 9 has no number in its name
  // and falls back to story 1, while "101" shows that the folder before the number may be absent.
  const auto data = StoryPicdata::FromJson(nlohmann::ordered_json::parse(R"({"storyPics": [
      {"level": 5, "spritePic": "StoryPic/3"}, {"level": 5, "spritePic": "StoryPic/4"},
      {"level": 9, "spritePic": "StoryPic/cover"}, {"level": 12, "spritePic": "101"}]})"),
                                           error);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(data->HasStory(5));
  EXPECT_FALSE(data->HasStory(6));
  EXPECT_EQ(data->GetStoryPic(5), "StoryPic/3");
  EXPECT_EQ(data->GetStoryId(5), 3);
  EXPECT_EQ(data->GetStoryId(9), 1);
  // A level without an entry also gives story 1, so the id alone does not tell whether there is a
  // page; HasStory does.
  EXPECT_EQ(data->GetStoryId(6), 1);
  EXPECT_EQ(data->GetStoryId(12), 101);
  // A level written as a string is refused, and the whole table with it, not just that entry.
  EXPECT_FALSE(StoryPicdata::FromJson(nlohmann::ordered_json::parse(R"({"storyPics": [{"level": "5"}]})"), error));
}

class LevelStart : public RoadGame {
 protected:
  // Wins the level on the screen (moves and stars made easy) and gives the game time at which the
  // win sequence began (the bear's win) and the win mode came.
  void WinLevel(double& sequenceStart, double& winMode) {
    PlayUntilFirstTap();
    SessionInfo::current->SetMovesCount(50);
    LevelDesign& design = *SessionInfo::current->design();
    design.firstStarScore = 1;
    // Out of reach, so the win rests on the first star alone.
    design.secondStarScore = design.thirdStarScore = 100000000;
    // -1 means not seen yet. sequenceStart passes through -2, which marks that the bonus mode has
    // come and the bear's win is still awaited.
    sequenceStart = winMode = -1;
    // The win mode's first step tells the level complete.
    Project::onLevelComplete.Add([&winMode] { winMode = engine::Time::time; });
    for (int i = 0; i < 40 && winMode < 0; ++i) {
      // A runner of its own instead of Run, because its failure is not checked: a tap the game no
      // longer takes, with the win under way, must not fail the test.
      ScriptRunner runner;
      runner.SetLines({"tap best"});
      int guard = 0;
      while (!runner.Tick() && guard++ < 600) Step();
      // Watches up to 90 frames, a second and a half, after each tap, looking at the mode and the
      // bear after every single one.
      for (int f = 0; f < 90 && winMode < 0; ++f) {
        Step();
        // The bear's win pose counts only once the bonus mode has been seen, so the same pose
        // earlier in play is not taken for the start of the sequence.
        if (sequenceStart < 0 && Rule() && Rule()->GetMode() == PlayingMode::Bonus) sequenceStart = -2;
        if (sequenceStart == -2 && GameScene::Instance()->GetBearState() == BearState::chienthang1_1)
          sequenceStart = engine::Time::time;
      }
    }
  }
};

TEST_F(LevelStart, TheLevelWaitsForTheVehicleOfThePlayersLevel) {
  // Level 3 played at player level 25, which lies in the car's range of 21 to 50: the vehicle
  // follows the player's level, not the level being played.
  Enter(3, 100, 5, 2, 25);
  // Only the click, not PlayUntilFirstTap, so that the loop below can look at every frame until
  // the level waits for a tap.
  Run({"click BtnPlay"});
  int shown = 0;
  for (int i = 0; i < 60 * 10 && !(Rule() && Rule()->GetMode() == PlayingMode::Wait); ++i) {
    Step();
    if (TrainStartGame::isShow) {
      ++shown;
      // No rule exists until the session does, so NA stands in for its mode in those first frames.
      EXPECT_NE(Rule() ? Rule()->GetMode() : PlayingMode::NA, PlayingMode::Wait);
    }
  }
  ASSERT_TRUE(TrainStartGame::HasMain());
  EXPECT_EQ(TrainStartGame::main()->asset, "Train_Oto") << "player level 25";
  EXPECT_EQ(TrainStartGame::main()->animation, "start-cup");
  // 0.8 s is about 48 frames; the tolerance allows six either way.
  EXPECT_NEAR(shown / 60.0, 0.8, 0.1) << "the start lasts its animation";
  EXPECT_FALSE(TrainStartGame::isShow);
}

TEST_F(LevelStart, ALevelWithoutAStoryPageAddsNoTimeToTheWinSequence) {
  Enter(2);
  auto& pages = DataLoader::storyPicData.storyPics;
  // Takes out the pages of level 2 from the loaded table, so the test holds whatever the game's
  // data says about that level.
  pages.erase(std::remove_if(pages.begin(), pages.end(), [](const StoryPic& p) { return p.level == 2; }), pages.end());
  PlayUntilFirstTap();
  // The win sequence's wait on the page, played alone: over within the frame it starts.
  GameScene* scene = GameScene::Instance();
  ASSERT_NE(scene, nullptr);
  engine::RoutineHandle page = scene->StartCoroutine(scene->StoryPicShow(), "StoryPic");
  // With no page the routine runs to its end inside StartCoroutine, without yielding a single
  // frame.
  EXPECT_FALSE(page.IsRunning());
  ASSERT_TRUE(StoryPicView::HasMain());
  EXPECT_FALSE(StoryPicView::main()->page.get()->activeSelf());
  // The board stays where it is.
  const engine::Vector3 board = FieldAssistant::main()->sceneFolder.get()->position();
  // Half a second is longer than the 0.4 s slide, so a board set moving by mistake would show in
  // its x.
  Step(30);
  EXPECT_EQ(FieldAssistant::main()->sceneFolder.get()->position().x, board.x);
}

TEST_F(LevelStart, AWonLevelWithAPageShowsItsPictureAndText) {
  Enter(2);
  // Put at the front because the first entry of a level wins, even if the data already has one for
  // level 2.
  DataLoader::storyPicData.storyPics.insert(DataLoader::storyPicData.storyPics.begin(), {2, "StoryPic/3"});
  double start = 0, win = 0;
  WinLevel(start, win);
  ASSERT_GT(win, 0);
  // 0.4 s of slide and 3.5 s of page make 3.9 s. Two frames are allowed off, since both times are
  // only taken at frame steps.
  EXPECT_GE(win - start, 0.4 + 3.5 - 2.0 / 60) << "the board slides, then the page shows its clip";
  StoryPicView* view = StoryPicView::main();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->page.get()->activeSelf());
  EXPECT_EQ(view->imgPic.get()->sprite, "StoryPic/3");
  // The number at the end of the picture's name chooses the text, so "StoryPic/3" goes with story
  // 3.
  EXPECT_EQ(view->txtStory.get()->text, GameManager::instance()->GetStory(3));
  // The comparison above would also hold for two empty texts, so this one rules that out.
  EXPECT_FALSE(view->txtStory.get()->text.empty());
}

}  // namespace
