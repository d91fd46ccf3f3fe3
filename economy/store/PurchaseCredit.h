#pragma once
// What one purchase gives the player, named by the caller when it buys, and the interface of a
// credit beyond items (membership days, a piggy bank emptied) that its owner registers with the
// store (InAppManager::RegisterGrant).
#include <string>
#include <vector>

#include "economy/store/ShopTypes.h"

struct PurchaseCredit {
  // Credited through the game manager's SaveItems, in order (coins, boosters, unlimited-life
  // minutes as ItemID::UnlimitedLive).
  std::vector<Shop::PackItem> items;
  // A credit beyond items: the name of a registered PurchaseGrant and its amount (empty: none).
  std::string grant;
  int grantValue = 0;
  // The SaveItems action and location ("OnPurchaseSuccessed", "MenuScene_PopupShop") and
  // whether the grants fly to the top bar.
  std::string action = "OnPurchaseSuccessed";
  std::string location;
  bool showFx = false;
};

class PurchaseGrant {
 public:
  virtual ~PurchaseGrant() = default;
  // Whether the grant could be given now. A purchase whose grant cannot be given is refused
  // before anything is paid.
  virtual bool CanGrant(int /*value*/) const { return true; }
  // Gives the grant, writing only typed profile values and the player record (the store commits
  // them together with the purchase's items and the journal). False when nothing could be given
  // and nothing was written: the purchase stays in the journal for the next start.
  virtual bool Grant(int value, const std::string& sku) = 0;
};
