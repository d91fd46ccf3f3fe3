#pragma once
// The coin shop's stored flags. Flags of a pack are kept by its position within its kind (the
// economy's Shop::PackPosition); a position outside a list reads false and is never stored.
#include <array>
#include <cstdint>

#include "kit/profile/ProfileData.h"

class ShopProfile {
 public:
  BoolProfileData unlockStarterPack{"com.tazlet.vrome.shop.unlockstarterpack", false};
  LongProfileData starterPackLifeTime{"com.tazlet.vrome.shop.starterpacklivetime", 0};
  std::array<BoolProfileData, 3> starterPackBuys{{{"com.tazlet.vrome.shop.starterpackbuy0", false},
                                                  {"com.tazlet.vrome.shop.starterpackbuy1", false},
                                                  {"com.tazlet.vrome.shop.starterpackbuy2", false}}};
  std::array<BoolProfileData, 6> firstBuyGoldPacks{{{"com.tazlet.vrome.shop.firstBuyGoldPack0", true},
                                                    {"com.tazlet.vrome.shop.firstBuyGoldPack1", false},
                                                    {"com.tazlet.vrome.shop.firstBuyGoldPack2", false},
                                                    {"com.tazlet.vrome.shop.firstBuyGoldPack3", false},
                                                    {"com.tazlet.vrome.shop.firstBuyGoldPack4", false},
                                                    {"com.tazlet.vrome.shop.firstBuyGoldPack5", false}}};
  BoolProfileData _freePack{"com.tazlet.vrome.shop.freepack", false};

  bool UnlockStarterPack() const { return unlockStarterPack.Data(); }
  // Unlocking also stores the end of the starter cards' life: `nowSeconds` (whole seconds since
  // 0001-01-01 of the local clock) + five days.
  void SetUnlockStarterPack(bool unlock, std::int64_t nowSeconds);
  bool GetStarterPackBuy(int position) const;
  void SetStarterPackBuy(int position);
  // The gold pack at that position has had its first purchase (its unlimited-lives bonus is used).
  bool GetFirstBuyGoldPack(int position) const;
  void SetFirstBuyGoldPack(int position);
  // Today's free video pack is available.
  bool FreePack() const { return _freePack.Data(); }
  void SetFreePack(bool available) { _freePack.setValue(available); }
};
