#pragma once
// "Popups/PopupStarterPack": one starter pack's contents (coins first, then its items), its sale
// percentage, the regular and the sale price and the running offer's time left, and the store
// purchase of the pack.
#include <string>
#include <tuple>
#include <vector>

#include "economy/items/ItemCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/data/ItemData.h"
#include "flow/popups/Popup.h"

class PopupStarterPack : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupStarterPack";

  std::vector<engine::Ref<ItemCard>> cards, cards2;  // cards2 serves pack 0
  engine::Ref<engine::Label> txtNotSale, txtPrice, txtTitle, txtTimeLeft, txtPercentSale;
  engine::Ref<engine::Button> btnPurchase, btnClose;

  static auto Fields() {
    using engine::Field;
    using P = PopupStarterPack;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("cards", &P::cards), Field("cards2", &P::cards2), Field("txtNotSale", &P::txtNotSale),
                   Field("txtPrice", &P::txtPrice), Field("txtTitle", &P::txtTitle),
                   Field("txtTimeLeft", &P::txtTimeLeft), Field("txtPercentSale", &P::txtPercentSale),
                   Field("btnPurchase", &P::btnPurchase), Field("btnClose", &P::btnClose)});
  }

  StarterPackData starterPackData;
  int ID = 0;

  void Start() override;
  void Update() override;
  void OnShow(int id);
  void OnPurchase();

 private:
  void OnPurchased(bool ok);
};
