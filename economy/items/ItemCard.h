#pragma once
// One item with its amount: the item's icon and "x3", or for minutes of unlimited lives the hours
// ("1.5h").
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/values/ItemID.h"

class ItemCard : public engine::Component {
 public:
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Label> txtValue;

  static auto Fields() {
    return std::tuple{engine::Field("imgItem", &ItemCard::imgItem), engine::Field("txtValue", &ItemCard::txtValue)};
  }

  void OnShow(ItemID ID, int value);
  // The amount as the card shows it.
  static std::string ValueText(ItemID ID, int value);
};
