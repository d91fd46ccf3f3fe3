#pragma once
// The coin shop's stored flags. The shop itself is the economy's; it completes this record.
#include <array>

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
};
