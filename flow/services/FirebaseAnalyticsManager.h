#pragma once
// The game's analytics events over the analytics service (engine/services): nothing is sent
// before the service is initialised, and a failure is swallowed. All parameters are text.
#include <optional>
#include <string>

#include "kit/values/ItemID.h"

class FirebaseAnalyticsManager {
 public:
  static FirebaseAnalyticsManager& instance();

  void buttonPress(const std::string& prvLocation, const std::string& location, const std::string& btnID,
                   const std::string& gameMode, const std::string& level);
  void menuShowUp(const std::string& prvLocation, const std::string& location);
  void btnShowUp(const std::string& prvLocation, const std::string& location, const std::string& btnStatus,
                 const std::string& btnID);
  void videoAds(const std::string& adsType, const std::string& location, const std::string& adsStatus,
                const std::string& gameMode, const std::string& level);
  // A value of 1 or more: "earn_virtual_currency"; otherwise "spend_virtual_currency" naming buyItem.
  void moneyChange(const std::string& action, const std::string& currency, int value, const std::string& location,
                   ItemID buyItem, const std::string& gameMode, const std::string& level);
  void itemsChange(const std::string& action, const std::string& itemsType, const std::string& itemsID,
                   const std::string& quantity, const std::string& location, const std::string& gameMode,
                   const std::string& level);
  void LogEvent(const std::string& name);
  // A level's tutorial script starts and ends: "tutorial_begin" and "tutorial_complete", with the
  // script's tutorial id when it has one.
  void tutorial_begin(const std::optional<std::string>& tutorialID);
  void tutorial_complete(const std::optional<std::string>& tutorialID);
  // ---- purchases ----
  // The event "iapPurchased" with the product's number, id and kind.
  void iapPurchased(const std::string& item_id, const std::string& item_name, const std::string& item_category);
  // The user property "totalIAPPurchased".
  void Props_totalIAPPurchased(int total);
  // ---- end purchases ----
};
