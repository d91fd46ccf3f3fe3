/*
 * Ties the economy's classes to the string names they are looked up by. RegisterEconomyTypes makes
 * one pass over items, lives, ads, store and offers, sending popups through PopupTypes and other
 * components straight to ComponentRegistry. It creates none of them itself, so it has to run
 * before anything asks for one of these names.
 */
#include "economy/EconomyTypes.h"

#include "economy/ads/AdsManager.h"
#include "economy/items/CellViewRewardDetail.h"
#include "economy/items/ItemCard.h"
#include "economy/items/PopupVipDetail.h"
#include "economy/lives/Heart.h"
#include "economy/lives/PopupLifeMenu.h"
#include "economy/lives/PopupOutOfLife.h"
#include "flow/popups/PopupTypes.h"
// ---- store and shop ----
#include "economy/items/PopupVideoX2.h"
#include "economy/store/InAppManager.h"
#include "economy/store/PopupBuyItem.h"
#include "economy/store/PopupShop.h"
#include "economy/store/ShopPack.h"
// ---- end store and shop ----
#include "engine/Templates.h"
// The offers.
#include "economy/freegift/PopupVideoReward.h"
#include "economy/piggy/PopupPiggyBank.h"
#include "economy/starter/ButtonStarterPack.h"
#include "economy/starter/LockStarterPack.h"
#include "economy/starter/PopupStarterPack.h"
#include "economy/starter/StarterPackClock.h"
#include "economy/vip/PopupVipMember.h"

void RegisterEconomyTypes() {
  using engine::ComponentRegistry;
  // The string is the key, independent of the C++ name: renaming a class leaves lookups intact,
  // while changing the string breaks whatever still uses the old one.
  ComponentRegistry::Register<ItemCard>("ItemCard");
  ComponentRegistry::Register<CellViewRewardDetail>("CellViewRewardDetail");
  PopupTypes::Register<PopupVipDetail>("PopupVipDetail");
  ComponentRegistry::Register<Heart>("Heart");
  engine::ComponentRegistry::Register<AdsManager>("AdsManager");
  PopupTypes::Register<PopupOutOfLife>("PopupOutOfLife");
  PopupTypes::Register<PopupLifeMenu>("PopupLifeMenu");
  // ---- store and shop ----
  ComponentRegistry::Register<InAppManager>("InAppManager");
  // The key leaves out the Shop namespace.
  ComponentRegistry::Register<Shop::ShopPack>("ShopPack");
  PopupTypes::Register<PopupShop>("PopupShop");
  PopupTypes::Register<PopupBuyItem>("PopupBuyItem");
  PopupTypes::Register<PopupVideoX2>("PopupVideoX2");
  // ---- end store and shop ----
  // The offers.
  PopupTypes::Register<PopupPiggyBank>("PopupPiggyBank");
  PopupTypes::Register<PopupVipMember>("PopupVipMember");
  PopupTypes::Register<PopupStarterPack>("PopupStarterPack");
  ComponentRegistry::Register<LockStarterPack>("LockStarterPack");
  ComponentRegistry::Register<ButtonStarterPack>("ButtonStarterPack");
  ComponentRegistry::Register<StarterPackClock>("StarterPackClock");
  PopupTypes::Register<PopupVideoReward>("PopupVideoReward");
  // A nested class, registered under its outer class's name plus its own, which keeps it apart
  // from the other starter pack entries.
  ComponentRegistry::Register<PopupVideoReward::StarterPack>("PopupVideoRewardStarterPack");
}
