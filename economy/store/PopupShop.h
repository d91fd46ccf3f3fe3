#pragma once
// The coin shop ("Popups/PopupShop"): a scrolling list of cards that sell packs through the
// store (starter, general and gold packs) and the day's free pack, a video for 20 coins and one
// unlocked booster. When it opens it reveals its cards one by one, 0.1 s apart (or, asked to by
// GameConfig::ShopOpen = Coin, reveals all and scrolls to the coin packs); "More offers" shows
// them all. While it is open the top bar's lives and coins slide in; closing slides them out and
// puts ShopOpen back to Default.
#include <tuple>
#include <vector>

#include "economy/store/ShopPack.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/Popup.h"

class PopupShop : public Popup, public IShopPopup {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  std::vector<engine::Ref<Shop::ShopPack>> starterPacks;  // 3
  std::vector<engine::Ref<Shop::ShopPack>> generalPacks;  // 5
  std::vector<engine::Ref<Shop::ShopPack>> goldPacks;     // 6
  engine::Ref<engine::GameObject> objMoreOffer, objFreePack;
  engine::Ref<engine::Button> btnMoreOffer, btnFreeCoin, btnClose;
  float waitShowPack = 0.1f;

  static auto Fields() {
    using engine::Field;
    using P = PopupShop;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("scrollRect", &P::scrollRect), Field("starterPacks", &P::starterPacks),
                                     Field("generalPacks", &P::generalPacks), Field("goldPacks", &P::goldPacks),
                                     Field("objMoreOffer", &P::objMoreOffer), Field("objFreePack", &P::objFreePack),
                                     Field("btnMoreOffer", &P::btnMoreOffer), Field("btnFreeCoin", &P::btnFreeCoin),
                                     Field("btnClose", &P::btnClose), Field("waitShowPack", &P::waitShowPack)});
  }

  // The buy button of a card.
  void OnBuy(Shop::ShopPack* pack);
  void OnMoreOffers();
  // Everything the player may buy now.
  void ShowAllPack();
  // All packs, then the list scrolls down to the coin packs.
  void ShowCoin();
  void OnFreeCoin();
  // The close button.
  void HideShop();
  // The free pack may show: the player reached the free gift's level and today's pack is there.
  static bool FreePackAvailable();
  bool revealDone() const { return revealDone_; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RevealRoutine();
  engine::Routine CoinViewRoutine();
  bool buying_ = false;
  bool revealDone_ = false;
  bool closedOnce_ = false;
  engine::RoutineHandle coinView_;
};
