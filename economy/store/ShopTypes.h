#pragma once
// The store's products and the shop's packs. The name of an `EShopPack` value is the store's
// product id; its number is also the index of the fallback price. Within a kind (`EShopType`) a
// pack's position is its product number less the kind's first product (starter 0, general 3,
// gold 8, piggy 14); the shop's stored flags are kept by position.
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"

enum class EShopPack : int {
  releasestarter099 = 0,
  releasestarter499 = 1,
  releasestarter999 = 2,
  releasegeneral399 = 3,
  releasegeneral1199 = 4,
  releasegeneral2499 = 5,
  releasegeneral5999 = 6,
  releasegeneral9999 = 7,
  iappack1199 = 8,
  iappack1499 = 9,
  iappack1999 = 10,
  iappack11999 = 11,
  iappack14999 = 12,
  iappack18999 = 13,
  iappiggypack1399 = 14,
  iappiggypack2399 = 15,
  iappiggypack3399 = 16,
  vipmember30day = 17,
  starterpack_099 = 18,
  starterpack_notsale_399 = 19,
  starterpack_499 = 20,
  starterpack_notsale_1499 = 21,
  starterpack_999 = 22,
  starterpack_notsale_2999 = 23,
  Pack_Count = 24  // the number of products; not a product
};

enum class EShopType : int { StarterPack = 0, GeneralPack = 1, GoldPack = 2, PiggyPack = 3, VipMemberPack = 4 };

template <>
struct engine::EnumNames<EShopPack> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, EShopPack> names[] = {
      {"releasestarter099", EShopPack::releasestarter099},
      {"releasestarter499", EShopPack::releasestarter499},
      {"releasestarter999", EShopPack::releasestarter999},
      {"releasegeneral399", EShopPack::releasegeneral399},
      {"releasegeneral1199", EShopPack::releasegeneral1199},
      {"releasegeneral2499", EShopPack::releasegeneral2499},
      {"releasegeneral5999", EShopPack::releasegeneral5999},
      {"releasegeneral9999", EShopPack::releasegeneral9999},
      {"iappack1199", EShopPack::iappack1199},
      {"iappack1499", EShopPack::iappack1499},
      {"iappack1999", EShopPack::iappack1999},
      {"iappack11999", EShopPack::iappack11999},
      {"iappack14999", EShopPack::iappack14999},
      {"iappack18999", EShopPack::iappack18999},
      {"iappiggypack1399", EShopPack::iappiggypack1399},
      {"iappiggypack2399", EShopPack::iappiggypack2399},
      {"iappiggypack3399", EShopPack::iappiggypack3399},
      {"vipmember30day", EShopPack::vipmember30day},
      {"starterpack_099", EShopPack::starterpack_099},
      {"starterpack_notsale_399", EShopPack::starterpack_notsale_399},
      {"starterpack_499", EShopPack::starterpack_499},
      {"starterpack_notsale_1499", EShopPack::starterpack_notsale_1499},
      {"starterpack_999", EShopPack::starterpack_999},
      {"starterpack_notsale_2999", EShopPack::starterpack_notsale_2999},
      {"Pack_Count", EShopPack::Pack_Count}};
};

template <>
struct engine::EnumNames<EShopType> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, EShopType> names[] = {{"StarterPack", EShopType::StarterPack},
                                                                     {"GeneralPack", EShopType::GeneralPack},
                                                                     {"GoldPack", EShopType::GoldPack},
                                                                     {"PiggyPack", EShopType::PiggyPack},
                                                                     {"VipMemberPack", EShopType::VipMemberPack}};
};

namespace Shop {

struct PackId {
  EShopType type = EShopType::StarterPack;
  EShopPack pack = EShopPack::releasestarter099;
  bool operator==(const PackId&) const = default;
  static auto Fields() {
    return std::tuple{engine::Field("type", &PackId::type), engine::Field("pack", &PackId::pack)};
  }
};

// One item of a pack and its amount (minutes for UnlimitedLive).
struct PackItem {
  ItemID item = ItemID::coin;
  int value = 0;
  bool operator==(const PackItem&) const = default;
};

struct Pack {
  std::string name;  // localization key of the pack's title
  PackId packId;
  std::vector<PackItem> packItems;
};

// The shop's pack data, read from a JSON asset:
//   {"packs": [{"name": "...", "packId": {"type": "GoldPack", "pack": "iappack1199"},
//               "packItems": [{"item": "coin", "value": 1200}, ...]}, ...]}
// Types, products and items are written by name (or number).
struct IAP_Data {
  std::vector<Pack> packs;
  // Nothing read, with `error` set, when the text is not such a list.
  static bool Parse(const std::string& text, IAP_Data& out, std::string& error);
};

// A pack's position within its kind (any other kind: 0).
int PackPosition(const PackId& packId);
// Whether the number names one of the 24 products.
bool IsProduct(int number);
// The product of an id ("iappack1199"), or nothing for any other text.
bool ProductNamed(const std::string& sku, EShopPack& out);

}  // namespace Shop

// The receipt the store delivers, as JSON text; only `TransactionID` is read for reports, and the
// payload carries the store's signed purchase data.
struct RecieptIap {
  std::string Store;
  std::string TransactionID;
  std::string Payload;
  // Empty fields for a text that does not read.
  static RecieptIap Parse(const std::string& json);
};
