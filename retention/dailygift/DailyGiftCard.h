#pragma once
// One face-down card of the daily gift: dealt an item and a count, it turns face up when picked
// (a tap, or a rewarded video while it shows its video mark) or by itself at the reveal. A card is
// picked at most once; the owner hears a tap before the card turns and the pick once it has.
#include <functional>
#include <tuple>

#include "economy/items/ItemCard.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "kit/values/ItemID.h"

class DailyGiftCard : public engine::Component {
 public:
  static constexpr float kTurnSeconds = 0.4f;  // from the pick to the face shown

  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> objBack, objVideo;
  engine::Ref<ItemCard> face;

  static auto Fields() {
    using engine::Field;
    using C = DailyGiftCard;
    return std::tuple{Field("button", &C::button), Field("objBack", &C::objBack), Field("objVideo", &C::objVideo),
                      Field("face", &C::face)};
  }

  ItemID itemID = ItemID::None;
  int itemCount = 0;
  bool isInit = false, isSelect = false, isOpen = false;

  using Handler = std::function<void(DailyGiftCard*)>;
  // Deals the card; `onPicked` when a pick has turned it, `onTap` when it is tapped without its
  // video mark, before it turns.
  void Init(ItemID item, int count, Handler onPicked, Handler onTap);
  void AutoOpen();
  void OnShowVideo();
  void OpenClick();
  void OnWatchVideo();
  bool showsVideo() const;

  void Start() override;

 private:
  void ShowFace();
  engine::Routine Turn();
  Handler onPicked_, onTap_;
  bool watching_ = false;
};
