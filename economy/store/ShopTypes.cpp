/*
 * Reads the shop's packs and the store's receipt from JSON, and maps product numbers and ids. Pack
 * reading throws inside on bad input and turns that into false with a message, while the receipt
 * reader falls back to empty fields.
 */
#include "economy/store/ShopTypes.h"

#include <nlohmann/json.hpp>

namespace Shop {

namespace {
template <class E>
E ReadEnum(const nlohmann::json& j, const char* what) {
  std::optional<E> v;
  // A name must be in the enum's table; an integer is cast unchecked, so a caller that needs a
  // range must test it.
  if (j.is_string()) v = FromString<E>(j.get<std::string>());
  else if (j.is_number_integer()) v = static_cast<E>(j.get<int>());
  if (!v) throw std::runtime_error(std::string("unknown ") + what + " " + j.dump());
  return *v;
}
}  // namespace

bool IAP_Data::Parse(const std::string& text, IAP_Data& out, std::string& error) {
  try {
    const auto j = nlohmann::json::parse(text);
    IAP_Data data;
    for (const auto& p : j.at("packs")) {
      Pack pack;
      pack.name = p.value("name", std::string());
      pack.packId.type = ReadEnum<EShopType>(p.at("packId").at("type"), "pack kind");
      pack.packId.pack = ReadEnum<EShopPack>(p.at("packId").at("pack"), "product");
      // Stops numbers outside 0 to 23, and also the name "Pack_Count", which the table accepts as
      // 24.
      if (!IsProduct(int(pack.packId.pack))) throw std::runtime_error("a pack sells no product: " + p.dump());
      for (const auto& i : p.value("packItems", nlohmann::json::array()))
        pack.packItems.push_back({ReadEnum<ItemID>(i.at("item"), "item"), i.at("value").get<int>()});
      data.packs.push_back(std::move(pack));
    }
    // Assigned only after the whole list was read, so a bad last pack leaves `out` untouched.
    out = std::move(data);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

int PackPosition(const PackId& packId) {
  const int n = int(packId.pack);
  switch (packId.type) {
    case EShopType::StarterPack:
      return n;
    case EShopType::GeneralPack:
      return n - 3;
    case EShopType::GoldPack:
      // For example iappack1999 is product 10, so its position is 2.
      return n - 8;
    case EShopType::PiggyPack:
      return n - 14;
    case EShopType::VipMemberPack:
      break;
  }
  return 0;
}

bool IsProduct(int number) { return number >= 0 && number < int(EShopPack::Pack_Count); }

bool ProductNamed(const std::string& sku, EShopPack& out) {
  for (const auto& [name, v] : engine::EnumNames<EShopPack>::names)
    if (name == sku && v != EShopPack::Pack_Count) {
      out = v;
      return true;
    }
  return false;
}

}  // namespace Shop

RecieptIap RecieptIap::Parse(const std::string& json) {
  RecieptIap r;
  try {
    const auto j = nlohmann::json::parse(json);
    if (!j.is_object()) return r;
    auto text = [&](const char* key) {
      auto it = j.find(key);
      // A missing or non-string field reads as empty without losing the others.
      return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    r.Store = text("Store");
    r.TransactionID = text("TransactionID");
    r.Payload = text("Payload");
  } catch (const std::exception&) {}
  return r;
}
