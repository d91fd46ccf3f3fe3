/*
 * Draws one reward cell, formatting the amount by the kind of item.
 */
#include "economy/items/RowCellViewRewardDetail.h"

#include "flow/manager/GameManager.h"

std::string RowCellViewRewardDetail::ValueText(ItemID item, int value) {
  if (item != ItemID::UnlimitedLive) return "x" + std::to_string(value);
  // The value is in minutes: 65 gives 1 and 5, shown as "1:05:00" with the minutes padded.
  const int h = value / 60;
  const int m = value % 60;
  return std::to_string(h) + (m < 10 ? ":0" : ":") + std::to_string(m) + ":00";
}

void RowCellViewRewardDetail::SetData(const DataRewardDetaill* data) {
  if (!data) {
    if (container.IsPresent()) container->SetActive(false);
    return;
  }
  // A cell hidden by an earlier null entry must be shown again.
  if (container.IsPresent()) container->SetActive(true);
  if (txtValue.IsPresent()) txtValue->text = ValueText(data->item, data->value);
  if (imgItem.IsPresent())
    if (GameManager* gm = GameManager::instance()) imgItem->sprite = gm->GetSpriteItems(data->item);
}
