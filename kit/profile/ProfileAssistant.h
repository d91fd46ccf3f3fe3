#pragma once
// Loads the player record when it is created and holds the designer-set first-start inventory
// (which is also the set of items the inventory accepts) and the developer switches.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "kit/content/AssistantBase.h"
#include "kit/time/DelayedAccess.h"
#include "kit/values/ItemID.h"

struct InitialItem {
  ItemID type = ItemID::coin;
  int initialCount = 0;
  static auto Fields() {
    return std::tuple{engine::Field("type", &InitialItem::type),
                      engine::Field("initialCount", &InitialItem::initialCount)};
  }
};

class ProfileAssistant : public AssistantBase<ProfileAssistant> {
 public:
  bool firstStartMenuSkiping = true;
  std::vector<InitialItem> firstStartInventory;
  // Developer switches, off in play. IsTesting reads every count as 10; isCheatCoin sets the
  // coins to 1000000 when the record is loaded.
  bool IsTesting = false;
  bool isCheatCoin = false;
  static inline DelayedAccess saveAccess{3};

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("firstStartMenuSkiping", &ProfileAssistant::firstStartMenuSkiping),
                      Field("firstStartInventory", &ProfileAssistant::firstStartInventory),
                      Field("IsTesting", &ProfileAssistant::IsTesting),
                      Field("isCheatCoin", &ProfileAssistant::isCheatCoin)};
  }

  void Awake() override;

  // Deletes the saved level session and the record, starts a new record and refreshes the counters.
  static void ClearData();
  static void RefuelLives();
  // Replaces the statistics by won levels 1 .. level - 1 (best score 1000) and writes the record.
  static void UnlockToLevel(int level);
  static void SetUnlimitedLivesHour() {}
  static void SetUnlimitedLivesDay() {}
  static std::vector<std::string> RequriedLocalizationKeys();
};
