#pragma once
// "Popups/PopupOutOfMoves": the offer when a level runs out of moves. It sells the rule's
// `movesOfferCount` moves for coins (10, 20, 40, 80 by the offers already made in the level) or,
// on the level's first offer, gives them for a rewarded video; from the second offer on start
// boosters come with the moves, as far as the player has unlocked them. Every close (bought or
// declined) raises the game scene's OutOfMovesCounter; the rule goes on once it has closed.
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/Popup.h"
#include "kit/values/ItemID.h"

class PopupOutOfMove : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupOutOfMoves";

  engine::Ref<engine::Button> btnBuy, btnVideo, btnClose, btnHelpVideoAds;
  engine::Ref<engine::Image> imgVideo;
  engine::Ref<engine::Label> txtDesc, txtCoin;
  engine::Ref<engine::GameObject> objButtonClose;
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  std::string strAnim = "buy";
  engine::Ref<engine::UIRect> tfToast;
  std::vector<engine::Ref<engine::GameObject>> objectBooster;
  engine::Ref<engine::GameObject> objectBoosterParrent;
  // While set, Buy only records its press (a switch for builds without the coin offer); off.
  bool isTazlet = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{
            Field("btnBuy", &PopupOutOfMove::btnBuy), Field("btnVideo", &PopupOutOfMove::btnVideo),
            Field("btnClose", &PopupOutOfMove::btnClose), Field("btnHelpVideoAds", &PopupOutOfMove::btnHelpVideoAds),
            Field("imgVideo", &PopupOutOfMove::imgVideo), Field("txtDesc", &PopupOutOfMove::txtDesc),
            Field("txtCoin", &PopupOutOfMove::txtCoin), Field("objButtonClose", &PopupOutOfMove::objButtonClose),
            Field("skeletonGraphic", &PopupOutOfMove::skeletonGraphic), Field("strAnim", &PopupOutOfMove::strAnim),
            Field("tfToast", &PopupOutOfMove::tfToast), Field("objectBooster", &PopupOutOfMove::objectBooster),
            Field("objectBoosterParrent", &PopupOutOfMove::objectBoosterParrent),
            Field("isTazlet", &PopupOutOfMove::isTazlet)});
  }

  // One offer, from the closes already made in this level and the player's unlocks.
  struct Offer {
    int counter = 0;  // after the unlock clamp
    int price = 10;
    std::vector<ItemID> boosters;
    bool video = false;
  };
  static Offer OfferFor(int outOfMovesCounter, int playerLevel);

  int movesOfferCount = 5;
  Offer offer;

  void OnUpdateUI();
  void OnBuyMoves();
  void OnFreeMove();
  void OnGiveUp();
  void OnShowHelpVideoAds();

  void Start() override;

 private:
  engine::Routine VideoDimmer();
  engine::Routine Closing();
  void Press(const char* button);
};
