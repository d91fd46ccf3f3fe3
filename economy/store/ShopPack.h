#pragma once
// One card of the coin shop: it sells one pack of the store data (its `packId` is set in the
// shop's template) and shows the pack's coins, its other items, the unlimited-lives bonus and the
// sale badge as asked, and the store price. What a bought card credits is named to the store up
// front (Credit); once the store has credited it, the card shows it (OnPurchaseSuccessed).
#include <string>
#include <tuple>
#include <vector>

#include "economy/store/PurchaseCredit.h"
#include "economy/store/ShopTypes.h"
#include "engine/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/data/ItemData.h"

namespace Shop {

// The grant that marks a gold pack's first purchase (its value is the pack's position).
inline constexpr const char* kGoldFirstBuyGrant = "shop.goldFirstBuy";
// Registers the shop's grants with the store (once per run, at boot).
void RegisterGrants();

struct ItemUi {
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Label> txtValue;
  static auto Fields() {
    return std::tuple{engine::Field("imgItem", &ItemUi::imgItem), engine::Field("txtValue", &ItemUi::txtValue)};
  }
};

class ShopPack : public engine::Component {
 public:
  PackId packId;
  engine::Ref<engine::Label> txtPackName;  // optional
  engine::Ref<engine::Label> txtGold;
  engine::Ref<engine::GameObject> objSale;           // optional
  engine::Ref<engine::GameObject> objUnlimitedLive;  // optional
  ItemUi itemUnlimitedLive;
  engine::Ref<engine::Label> txtPrice;
  std::vector<ItemUi> itemUis;
  engine::Ref<engine::Button> btnBuy;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("packId", &ShopPack::packId),
                      Field("txtPackName", &ShopPack::txtPackName),
                      Field("txtGold", &ShopPack::txtGold),
                      Field("objSale", &ShopPack::objSale),
                      Field("objUnlimitedLive", &ShopPack::objUnlimitedLive),
                      Field("itemUnlimitedLive", &ShopPack::itemUnlimitedLive),
                      Field("txtPrice", &ShopPack::txtPrice),
                      Field("itemUis", &ShopPack::itemUis),
                      Field("btnBuy", &ShopPack::btnBuy)};
  }

  bool isShow = false;
  Pack pack;

  // Fills the card from the store data and shows it.
  void Show(bool unlimitedLive, bool sale);
  void Hide();
  // What buying the card credits: the pack's items in order, without the unlimited lives of a
  // gold pack whose first purchase is behind it; a gold pack also marks its first purchase.
  PurchaseCredit Credit(const std::string& location) const;
  // The items of a credit, as the received-items popup lists them.
  static ItemData Items(const PurchaseCredit& credit);
  // After the store's answer: on success the report, the sound and the card's new state.
  void OnPurchaseSuccessed(bool isBuySuccess);
};

}  // namespace Shop
