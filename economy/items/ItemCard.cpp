/*
 * Shows an item's icon and its amount, with unlimited lives written as hours.
 */
#include "economy/items/ItemCard.h"

#include <fmt/format.h>

#include "flow/manager/GameManager.h"

std::string ItemCard::ValueText(ItemID ID, int value) {
  if (ID != ItemID::UnlimitedLive) return "x" + std::to_string(value);
  // Hours as a short decimal: 120 minutes show 2h, 90 show 1.5h.
  std::string hours = fmt::format("{:.2f}", double(value) / 60.0);
  // The decimal point stops the trimming, so 600 minutes go from "10.00" to "10." and then "10",
  // keeping the zero that counts.
  hours.erase(hours.find_last_not_of('0') + 1);
  if (!hours.empty() && hours.back() == '.') hours.pop_back();
  return hours + "h";
}

void ItemCard::OnShow(ItemID ID, int value) {
  gameObject()->SetActive(true);
  if (txtValue.IsPresent()) txtValue->text = ValueText(ID, value);
  if (imgItem.IsPresent())
    if (GameManager* gm = GameManager::instance()) imgItem->sprite = gm->GetSpriteItems(ID);
}
