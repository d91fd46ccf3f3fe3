/*
 * Fills a shop card from the catalogue, works out what buying it credits and updates the card
 * after the store's answer. Show keeps the catalogue pack that Credit reads later, and Items turns
 * a credit into the list shown to the player. For gold packs unlimited life is a first-purchase
 * bonus: Credit leaves it out once the profile marks that position as bought, and the grant
 * registered here sets that mark.
 */
#include "economy/store/ShopPack.h"

#include <memory>

#include "economy/store/InAppManager.h"
#include "engine/Log.h"
#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/ShopProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace Shop {

namespace {

class GoldFirstBuyGrant : public PurchaseGrant {
 public:
  // Positions 0 to 5 stand for the six gold cards. Grant checks this again, since the profile must
  // exist at the moment of writing.
  bool CanGrant(int position) const override { return ProfileManager::shopProfile && position >= 0 && position < 6; }
  bool Grant(int position, const std::string&) override {
    if (!CanGrant(position)) return false;
    ProfileManager::shopProfile->SetFirstBuyGoldPack(position);
    return true;
  }
};

bool FirstBuyDone(const PackId& id) {
  return id.type == EShopType::GoldPack && ProfileManager::shopProfile &&
         ProfileManager::shopProfile->GetFirstBuyGoldPack(PackPosition(id));
}

}  // namespace

// Credit names this grant for every gold pack, so it has to be registered before one is bought.
void RegisterGrants() { InAppManager::RegisterGrant(kGoldFirstBuyGrant, std::make_shared<GoldFirstBuyGrant>()); }

void ShopPack::Show(bool unlimitedLive, bool sale) {
  isShow = true;
  gameObject()->SetActive(true);
  InAppManager* store = InAppManager::Instance();
  GameManager* gm = GameManager::instance();
  pack = store->GetDataPack(packId);
  if (txtPackName.IsPresent() && gm) txtPackName->text = gm->GetTextLocalization(pack.name);
  if (txtPrice.IsPresent()) txtPrice->text = store->GetPrice(packId.pack);
  // Counts the slots in use. Coins and unlimited life have views of their own and take none: a
  // pack of coins and two boosters on a card with three slots ends with i = 2, and the loop below
  // hides slot 2.
  size_t i = 0;
  for (const PackItem& item : pack.packItems) {
    if (item.item == ItemID::coin) {
      if (txtGold.IsPresent()) txtGold->text = std::to_string(item.value);
    } else if (item.item == ItemID::UnlimitedLive) {
      if (!unlimitedLive || !objUnlimitedLive.IsPresent()) continue;
      if (itemUnlimitedLive.imgItem.IsPresent() && gm)
        itemUnlimitedLive.imgItem->sprite = gm->GetSpriteItems(item.item);
      // The value is in minutes and the division drops the remainder: 120 gives "2h", 90 gives
      // "1h".
      if (itemUnlimitedLive.txtValue.IsPresent())
        itemUnlimitedLive.txtValue->text = std::to_string(item.value / 60) + "h";
    } else if (i < itemUis.size()) {
      const ItemUi& ui = itemUis[i++];
      if (ui.imgItem.IsPresent() && gm) ui.imgItem->sprite = gm->GetSpriteItems(item.item);
      if (ui.txtValue.IsPresent()) ui.txtValue->text = "x" + std::to_string(item.value);
    }
  }
  // Slots the pack does not fill stay empty.
  for (size_t j = 0; j < itemUis.size(); ++j) {
    if (itemUis[j].imgItem.IsPresent()) itemUis[j].imgItem->gameObject()->SetActive(j < i);
    if (itemUis[j].txtValue.IsPresent()) itemUis[j].txtValue->gameObject()->SetActive(j < i);
  }
  if (objUnlimitedLive.IsPresent()) objUnlimitedLive->SetActive(unlimitedLive);
  if (objSale.IsPresent()) objSale->SetActive(sale);
}

void ShopPack::Hide() {
  isShow = false;
  gameObject()->SetActive(false);
}

PurchaseCredit ShopPack::Credit(const std::string& location) const {
  PurchaseCredit credit;
  credit.action = "OnPurchaseSuccessed";
  credit.location = location;
  // A card that was never shown has no pack items yet, so the catalogue is asked instead.
  const Pack data = pack.packItems.empty() ? InAppManager::Instance()->GetDataPack(packId) : pack;
  const bool bonusUsed = FirstBuyDone(packId);
  for (const PackItem& item : data.packItems)
    if (!(item.item == ItemID::UnlimitedLive && bonusUsed)) credit.items.push_back(item);
  // Repeat purchases carry the grant too; they only set the same mark again.
  if (packId.type == EShopType::GoldPack) {
    credit.grant = kGoldFirstBuyGrant;
    credit.grantValue = PackPosition(packId);
  }
  return credit;
}

ItemData ShopPack::Items(const PurchaseCredit& credit) {
  // Covers the items only; a grant named in the credit does not appear in the list.
  ItemData data;
  for (const PackItem& item : credit.items) data.Add(item.item, item.value);
  return data;
}

// Adds nothing to the player's items; it reports the sale, plays the sound and brings the card up
// to date.
void ShopPack::OnPurchaseSuccessed(bool isBuySuccess) {
  if (!isBuySuccess) {
    engine::Log::Info("Purchase failed");
    return;
  }
  const std::string sku = ToString(packId.pack);
  FirebaseAnalyticsManager::instance().iapPurchased(std::to_string(int(packId.pack)), sku, ToString(packId.type));
  AudioAssistant::Shot("Tazlet_IAPSuccess");
  switch (packId.type) {
    case EShopType::StarterPack:
      engine::Log::Info("Starter pack bought: {}", sku);
      Hide();
      break;
    case EShopType::GoldPack:
      engine::Log::Info("Gold pack bought: {}", sku);
      // This purchase has used up the first-buy bonus, so the card is drawn again without
      // unlimited life.
      Show(false, false);
      break;
    default:
      engine::Log::Info("Pack bought: {}", sku);
      break;
  }
}

}  // namespace Shop
