/*
 * Connects the offers to the in-app store. RegisterGrants gives the store one grant object for
 * each kind of offer, Credit packs items and a grant's name into a PurchaseCredit, and Purchase
 * sends that to the store under the product's id. The grants keep no state of their own: CanGrant
 * checks and Grant makes the change in a profile or manager.
 */
#include "economy/offers/OfferStore.h"

#include <memory>

#include "economy/piggy/PiggyBank.h"
#include "economy/starter/StarterPackManager.h"
#include "economy/store/InAppManager.h"
#include "economy/store/ShopTypes.h"
#include "economy/vip/VipMembership.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/values/EnumText.h"

namespace OfferStore {

namespace {

// Works only while the piggy bank profile exists, and ignores the grant value. Grant tests the
// profile itself, so it returns false instead of dereferencing null.
class PiggyGrant : public PurchaseGrant {
 public:
  bool CanGrant(int) const override { return ProfileManager::piggyBankProfile != nullptr; }
  bool Grant(int, const std::string&) override {
    if (!ProfileManager::piggyBankProfile) return false;
    PiggyBank::AfterPurchase(*ProfileManager::piggyBankProfile);
    return true;
  }
};

// The grant value is a number of days; 0 or less is refused before the membership is asked.
class MembershipGrant : public PurchaseGrant {
 public:
  bool CanGrant(int days) const override { return days > 0 && VipMembership::CanGrant(); }
  bool Grant(int days, const std::string&) override { return VipMembership::Grant(days); }
};

// The grant value is the pack's id, and Grant passes on whether the pack could be marked as
// purchased.
class StarterPackGrant : public PurchaseGrant {
 public:
  bool CanGrant(int id) const override { return StarterPackManager::CanBuy(id); }
  bool Grant(int id, const std::string&) override { return StarterPackManager::Instance().MarkPurchased(id); }
};

// The grant value is a card from 0 to 2. CanGrant refuses a card already bought, while Grant tests
// only the range, so repeating it sets the same mark and still returns true.
class StarterCardGrant : public PurchaseGrant {
 public:
  bool CanGrant(int id) const override { return id >= 0 && id <= 2 && !StarterPackManager::CardBought(id); }
  bool Grant(int id, const std::string&) override {
    if (id < 0 || id > 2) return false;
    StarterPackManager::SetCardBought(id);
    return true;
  }
};

}  // namespace

// Has to run before the store handles a credit that names one of these grants.
void RegisterGrants() {
  InAppManager::RegisterGrant(kGrantPiggyBank, std::make_shared<PiggyGrant>());
  InAppManager::RegisterGrant(kGrantMembership, std::make_shared<MembershipGrant>());
  InAppManager::RegisterGrant(kGrantStarterPack, std::make_shared<StarterPackGrant>());
  InAppManager::RegisterGrant(kGrantStarterCard, std::make_shared<StarterCardGrant>());
}

// The enum's text doubles as the store id. Numbers below 0 or from Pack_Count up give empty text,
// which Price and Purchase take as no product.
std::string ProductId(int product) {
  if (product < 0 || product >= int(EShopPack::Pack_Count)) return "";
  return ToString(EShopPack(product));
}

std::string Price(int product) {
  if (ProductId(product).empty()) return "";
  InAppManager* store = InAppManager::Instance();
  return store ? store->GetPrice(EShopPack(product)) : "";
}

PurchaseCredit Credit(const ItemData& items, const std::string& action, const std::string& location, bool showFx,
                      const std::string& grant, int grantValue) {
  PurchaseCredit credit;
  // Amounts of 0 or less are left out: 3, 0 and 2 leave two entries. An id without an amount is
  // skipped.
  for (size_t i = 0; i < items.IDItems.size() && i < items.ValueItems.size(); ++i)
    if (items.ValueItems[i] > 0) credit.items.push_back({ItemID(items.IDItems[i]), items.ValueItems[i]});
  credit.action = action;
  credit.location = location;
  credit.showFx = showFx;
  credit.grant = grant;
  credit.grantValue = grantValue;
  return credit;
}

void Purchase(int product, const PurchaseCredit& credit, std::function<void(bool)> done) {
  InAppManager* store = InAppManager::Instance();
  const std::string sku = ProductId(product);
  // Without a store or a valid product, done hears false before Purchase returns; done itself may
  // be empty.
  if (!store || sku.empty()) {
    if (done) done(false);
    return;
  }
  store->PurchaseProduct(sku, credit, std::move(done));
}

}  // namespace OfferStore
