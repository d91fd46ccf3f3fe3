#pragma once
// The vehicle on the menu map: a balloon up to level 20, a car from 21 to 50, a tractor from 51
// to 140, the balloon again above. Its skeleton's animations time what it does (idle, the
// opening, the change of map); its picture is the sprite of the chosen vehicle.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"

class KhiCauMenu : public engine::Component {
 public:
  enum class EAmim { Idle = 0, ChangeGround = 1, Open = 2 };

  std::string khicauAsset, otoAsset, xekeoAsset;     // skeleton data resources
  std::string khicauSprite, otoSprite, xekeoSprite;  // the picture of each
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::Image> imgVehicle;
  std::string animNoCup = "idle", animChangeGround = "change_ground", animOpen = "open";

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("khicauAsset", &KhiCauMenu::khicauAsset),
                      Field("otoAsset", &KhiCauMenu::otoAsset),
                      Field("xekeoAsset", &KhiCauMenu::xekeoAsset),
                      Field("khicauSprite", &KhiCauMenu::khicauSprite),
                      Field("otoSprite", &KhiCauMenu::otoSprite),
                      Field("xekeoSprite", &KhiCauMenu::xekeoSprite),
                      Field("skeletonAnimation", &KhiCauMenu::skeletonAnimation),
                      Field("imgVehicle", &KhiCauMenu::imgVehicle),
                      Field("animNoCup", &KhiCauMenu::animNoCup),
                      Field("animChangeGround", &KhiCauMenu::animChangeGround),
                      Field("animOpen", &KhiCauMenu::animOpen)};
  }

  bool isRun = false;
  bool isInit = false;

  // The skeleton asset of a player level.
  std::string AssetFor(int level) const;

  void Awake() override;
  void Start() override;
  void PlayAnim(EAmim e);

 private:
  engine::Routine PlayWhenReady(EAmim e);
};
