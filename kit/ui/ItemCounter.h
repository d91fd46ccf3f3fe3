#pragma once
// A label that shows the player's count of one item. Every counter refreshes when it is enabled
// and whenever RefreshAll runs (after each save of the player record); a counter stops listening
// when it goes.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "kit/content/Event.h"
#include "kit/values/ItemID.h"

class ItemCounter : public engine::Component {
 public:
  engine::Ref<engine::Label> label;  // taken at creation
  ItemID itemID = ItemID::coin;

  static auto Fields() { return std::tuple{engine::Field("itemID", &ItemCounter::itemID)}; }

  // The shared refresh: counters and other views of the inventory listen to it.
  static inline Event<> refresh;
  static void RefreshAll() { refresh.Invoke(); }

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;
  // The label shows the decimal count of itemID, or "0" without a player record.
  void Refresh();
};
