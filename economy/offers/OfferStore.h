#pragma once
// The offers' purchases (piggy bank, starter packs, membership) through the store: each names
// what it credits up front, items and a grant of its own, so that the store's purchase journal
// credits it exactly once, also when the game dies between the payment and the credit. The
// offers' callbacks only show what was credited.
#include <functional>
#include <string>

#include "economy/store/PurchaseCredit.h"
#include "flow/data/ItemData.h"

namespace OfferStore {

// Product numbers the offers sell.
inline constexpr int kPiggyPack = 14;
inline constexpr int kVipMember30Day = 17;

// The offers' grants (registered with the store by RegisterGrants).
inline constexpr const char* kGrantPiggyBank = "piggybank";          // the bank grows a level, empties
inline constexpr const char* kGrantMembership = "membership";        // value: days
inline constexpr const char* kGrantStarterPack = "starterpack";      // value: pack id, the offer bought
inline constexpr const char* kGrantStarterCard = "starterpackcard";  // value: pack id, the free-gift card's sale bought

// Registers the offers' grants for the run (before the store's first frame).
void RegisterGrants();

// The store's product id of a product number; "" outside the product list.
std::string ProductId(int product);
// The price text of a product (the store's, else the fallback price).
std::string Price(int product);
// What a pack's items credit, with a grant.
PurchaseCredit Credit(const ItemData& items, const std::string& action, const std::string& location, bool showFx,
                      const std::string& grant, int grantValue);
// Buys the product; `done(true)` once it is paid and credited, `done(false)` when it failed, was
// cancelled or could not start. Called exactly once.
void Purchase(int product, const PurchaseCredit& credit, std::function<void(bool)> done);

}  // namespace OfferStore
