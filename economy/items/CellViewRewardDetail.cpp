#include "economy/items/CellViewRewardDetail.h"

void CellViewRewardDetail::SetData(const std::vector<DataRewardDetaill>& list, int start) {
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!cards[i].IsPresent()) continue;
    const size_t at = size_t(start) + i;
    if (start >= 0 && at < list.size()) cards[i]->OnShow(list[at].item, list[at].value);
    else cards[i]->gameObject()->SetActive(false);
  }
}
