#pragma once
// The star chest's menu button: a bar of the stars held, the label "held/required" and the
// chest. On arriving at the menu with stars won (StarChestManager::StarUp) the stars fly from the
// middle of the screen into the button one by one, each counted as it lands; after the last one
// the Play button plays its intro, the next level starts when the win popup's Continue asked for
// it (and the remote switch allows it), and the first full chest opens by itself. A tap opens the
// chest when it is full and its guide otherwise (from player level 3; below, a toast).
#include <tuple>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class StarChestButton : public engine::Component {
 public:
  static constexpr const char* keyFirstStarChest = "com.tazletvrome.starchest.first";
  static constexpr const char* keyFirstShow = "menu.starchestbutton.firstshow";

  engine::Ref<engine::Image> processBar;
  engine::Ref<engine::Label> starCount, txtStarChest;
  engine::Ref<engine::Transform> tfStarCollect, fxCollect, targetCollect;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> objFull;  // shown while the chest is full

  static auto Fields() {
    using engine::Field;
    using B = StarChestButton;
    return std::tuple{Field("processBar", &B::processBar),
                      Field("starCount", &B::starCount),
                      Field("txtStarChest", &B::txtStarChest),
                      Field("tfStarCollect", &B::tfStarCollect),
                      Field("fxCollect", &B::fxCollect),
                      Field("targetCollect", &B::targetCollect),
                      Field("button", &B::button),
                      Field("objFull", &B::objFull)};
  }

  float oldStar = 0, currentStar = 0, speedFill = 0;
  bool IsInit = false;

  void Start() override;
  void Update() override;
  void OnClick();
  // Flies `num` stars in; `complete1` after each landing, `completeAll` after the last.
  void ShowCollectStar(int num);
  void OnCollectStar();
  void OnCollectComplete();
  int landed() const { return landed_; }

 private:
  engine::Routine StartRoutine();
  engine::Routine IECollectStar(int num);
  engine::Routine FlyOne(engine::GameObject* star, engine::Vector3 from, engine::Vector3 to, int num);
  engine::Routine DestroyAfter(engine::GameObject* object, float seconds);
  int landed_ = 0;
};
