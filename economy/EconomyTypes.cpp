#include "economy/EconomyTypes.h"

#include "economy/ads/AdsManager.h"
#include "economy/items/CellViewRewardDetail.h"
#include "economy/items/ItemCard.h"
#include "economy/items/PopupVipDetail.h"
#include "economy/lives/Heart.h"
#include "economy/lives/PopupLifeMenu.h"
#include "economy/lives/PopupOutOfLife.h"
// ---- store and shop ----
#include "economy/store/InAppManager.h"
// ---- end store and shop ----
#include "engine/Templates.h"

void RegisterEconomyTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ItemCard>("ItemCard");
  ComponentRegistry::Register<CellViewRewardDetail>("CellViewRewardDetail");
  ComponentRegistry::Register<PopupVipDetail>("PopupVipDetail");
  ComponentRegistry::Register<Heart>("Heart");
  engine::ComponentRegistry::Register<AdsManager>("AdsManager");
  ComponentRegistry::Register<PopupOutOfLife>("PopupOutOfLife");
  ComponentRegistry::Register<PopupLifeMenu>("PopupLifeMenu");
  // ---- store and shop ----
  ComponentRegistry::Register<InAppManager>("InAppManager");
  // ---- end store and shop ----
}
