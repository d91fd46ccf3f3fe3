#pragma once
// One face-down reward card: it is dealt an item and a count, shows the item's icon and "x" with
// the count, and turns face up by itself (AutoOpen), when picked (OpenClick, a tap) or after a
// rewarded video when it carries the video mark (a tap then offers the video and nothing else).
// Its skeleton plays `anim` (idle, open, openSelect, endOpen) on track 1; the animations' events
// "open" and "open-click" show the icon, and "open-click" tells the owner through OnClickCallback.
// The owners read `itemID` and `itemCount` back when they hand the rewards over.
//
// A card is turned at most once: once face up, by any way, a tap does nothing, so a card turned
// by the reveal cannot hand its reward over again; a video is offered only on a dealt card.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"
#include "kit/values/ItemID.h"

class GiftCard : public engine::Component {
 public:
  enum class State { idle = 0, open = 1, openSelect = 2, endOpen = 3 };
  using Handler = std::function<void(GiftCard*)>;

  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<std::string> anim{"idle", "open", "openSelect", "endOpen"};
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Label> txtValue;
  engine::Ref<engine::GameObject> boneFollower;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> objIcon, objVideo;
  // The card's picture: its back while face down, its face once turned (empty: left as it is).
  engine::Ref<engine::Image> imgCard;
  std::string spriteBack, spriteFace;

  static auto Fields() {
    using engine::Field;
    using G = GiftCard;
    return std::tuple{Field("skeleton", &G::skeleton),         Field("anim", &G::anim),
                      Field("imgIcon", &G::imgIcon),           Field("txtValue", &G::txtValue),
                      Field("boneFollower", &G::boneFollower), Field("button", &G::button),
                      Field("objIcon", &G::objIcon),           Field("objVideo", &G::objVideo),
                      Field("imgCard", &G::imgCard),           Field("spriteBack", &G::spriteBack),
                      Field("spriteFace", &G::spriteFace)};
  }

  ItemID itemID = ItemID::None;
  int itemCount = 0;
  bool isInit = false;
  bool isSelect = false;
  bool isWatchVideo = false;
  // Turned face up by any way (the reveal too).
  bool isOpen = false;
  Handler OnClickCallback;
  Handler OnClick;
  engine::Ref<Popup> popupParrent;

  // Deals the card for the daily gift: `onClick` runs when the card is tapped, before it turns.
  void Init(Popup* popup, ItemID _itemID, int count, Handler onClickCallback, Handler onClick);
  // Deals the card: its item, its count and who hears that its pick animation showed it.
  void Init(ItemID _itemID, int count, Handler onClickCallback);
  // Turns over by itself.
  void AutoOpen();
  // Shows the video mark: a tap then offers a rewarded video.
  void OnShowVideo();
  // Turns over as picked.
  void OpenClick();
  // Offers the rewarded video; watched, the card turns over as picked.
  void OnWatchVideo();
  // Face down again, looping; the dealing sound.
  void SetIdle();
  void PlaySound();
  // The button's tap.
  void OnTap();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Turn(State how);
  void OnEvent(const engine::SkeletonEventData& e);
  void ShowFace();
  bool VideoShown() const { return objVideo.IsPresent() && objVideo->activeSelf(); }
  int eventListener_ = 0;
  bool wired_ = false;
};
