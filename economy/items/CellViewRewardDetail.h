#pragma once
// A row of reward cards in a reward list: filled in order from an index of the list; cards past
// the end of the list are emptied (hidden).
#include <tuple>
#include <vector>

#include "economy/items/ItemCard.h"
#include "flow/data/ItemData.h"
#include "flow/localization/ScrollCellView.h"

class CellViewRewardDetail : public ScrollCellView {
 public:
  std::vector<engine::Ref<ItemCard>> cards;

  static auto Fields() {
    return std::tuple_cat(BaseLocalization::Fields(), std::tuple{engine::Field("cards", &CellViewRewardDetail::cards)});
  }

  void SetData(const std::vector<DataRewardDetaill>& list, int start);
};
