#pragma once
// The offers' one way to the app store (piggy bank, starter packs, membership): a purchase of a
// product by its number, with its outcome reported once to the caller, and the price text of a
// product. Every purchase goes through the store service, so its purchase journal covers these
// products as well.
#include <functional>
#include <string>

namespace OfferStore {

// Product numbers the offers sell.
inline constexpr int kPiggyPack = 14;
inline constexpr int kVipMember30Day = 17;

// The store's product id of a product number; "" outside the product list.
std::string ProductId(int product);
// The price text of a product (the store's, else the fallback price).
std::string Price(int product);
// Buys the product; `done(true)` once it is paid, `done(false)` when it failed, was cancelled or
// could not start. Called exactly once.
void Purchase(int product, std::function<void(bool)> done);

}  // namespace OfferStore
