#pragma once
// One cell of a reward list row: the item's icon and "x3"; minutes of unlimited lives show as
// hours, minutes and seconds ("1:30:00"). A cell without an entry hides its container.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/data/ItemData.h"

class RowCellViewRewardDetail : public engine::Component {
 public:
  engine::Ref<engine::Label> txtValue;
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::GameObject> container;

  static auto Fields() {
    using engine::Field;
    using R = RowCellViewRewardDetail;
    return std::tuple{Field("txtValue", &R::txtValue), Field("imgItem", &R::imgItem),
                      Field("container", &R::container)};
  }

  // Null: the cell is empty.
  void SetData(const DataRewardDetaill* data);
  // The amount as the cell shows it.
  static std::string ValueText(ItemID item, int value);
};
