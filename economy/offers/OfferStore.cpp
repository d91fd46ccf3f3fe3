#include "economy/offers/OfferStore.h"

#include <array>

#include "engine/Log.h"

namespace OfferStore {

namespace {
constexpr std::array<const char*, 24> kProducts = {"releasestarter099",  "releasestarter499",
                                                   "releasestarter999",  "releasegeneral399",
                                                   "releasegeneral1199", "releasegeneral2499",
                                                   "releasegeneral5999", "releasegeneral9999",
                                                   "iappack1199",        "iappack1499",
                                                   "iappack1999",        "iappack11999",
                                                   "iappack14999",       "iappack18999",
                                                   "iappiggypack1399",   "iappiggypack2399",
                                                   "iappiggypack3399",   "vipmember30day",
                                                   "starterpack_099",    "starterpack_notsale_399",
                                                   "starterpack_499",    "starterpack_notsale_1499",
                                                   "starterpack_999",    "starterpack_notsale_2999"};
}  // namespace

std::string ProductId(int product) {
  if (product < 0 || product >= int(kProducts.size())) return "";
  return kProducts[size_t(product)];
}

std::string Price(int product) { return ProductId(product).empty() ? "" : "..."; }

void Purchase(int product, std::function<void(bool)> done) {
  engine::Log::Warn("the store is not in the game yet: {} is not sold", ProductId(product));
  if (done) done(false);
}

}  // namespace OfferStore
