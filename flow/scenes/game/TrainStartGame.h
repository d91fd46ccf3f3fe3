#pragma once
// The vehicle that plays when a level starts; the level waits for it before it shows the booster
// bar and the goals. The vehicle follows the player level (a balloon up to 20, a car from 21 to
// 50, a tractor from 51 to 140, the balloon again above), its skin the win streak's level (index
// level + 1; "start-cup3" from streak level 2). The start ends when "start-cup" or "start-cup3"
// completes; a start animation named otherwise, or missing, cannot hold the level: it ends after
// its length and a margin (`timeOut`), with a log line.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "kit/content/AssistantBase.h"

class TrainStartGame : public AssistantBase<TrainStartGame> {
 public:
  // From Run until the start animation has completed.
  static inline bool isShow = false;

  std::string khicauAsset, otoAsset, xekeoAsset;  // skeleton data, one per vehicle
  // The vehicles' pictures: the skeleton stand-in draws no parts.
  std::string khicauSprite, otoSprite, xekeoSprite;
  engine::Ref<engine::Image> ren;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string animStartCup = "start-cup", animStartCup3 = "start-cup3";
  std::vector<std::string> skins;  // by win-streak level + 1
  engine::Ref<engine::GameObject> objBlack;
  // Seconds past the start animation's length after which the level starts anyway.
  float timeOut = 2;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("khicauAsset", &TrainStartGame::khicauAsset),
                      Field("otoAsset", &TrainStartGame::otoAsset),
                      Field("xekeoAsset", &TrainStartGame::xekeoAsset),
                      Field("khicauSprite", &TrainStartGame::khicauSprite),
                      Field("otoSprite", &TrainStartGame::otoSprite),
                      Field("xekeoSprite", &TrainStartGame::xekeoSprite),
                      Field("ren", &TrainStartGame::ren),
                      Field("skeletonAnimation", &TrainStartGame::skeletonAnimation),
                      Field("animStartCup", &TrainStartGame::animStartCup),
                      Field("animStartCup3", &TrainStartGame::animStartCup3),
                      Field("skins", &TrainStartGame::skins),
                      Field("objBlack", &TrainStartGame::objBlack),
                      Field("timeOut", &TrainStartGame::timeOut)};
  }

  // The skeleton data of a player level.
  std::string AssetFor(int level) const;
  // The skin index and the animation of a win-streak level (-1: no streak).
  int SkinIndexFor(int streakLevel) const { return streakLevel + 1; }
  const std::string& AnimationFor(int streakLevel) const {
    return SkinIndexFor(streakLevel) > 2 ? animStartCup3 : animStartCup;
  }

  void Awake() override;
  void Run();
  void OnComplete(engine::TrackEntry& entry);

  // What the last Run chose.
  std::string asset, skin, animation;

 private:
  engine::Routine RunRoutine();
  void End();
  int completeListener_ = 0;
  int runs_ = 0;
};
